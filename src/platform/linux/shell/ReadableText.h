#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

#include <map>

class QWidget;

namespace ombrel::linux_platform {

// Keeps the fixed text colours of the options window (the blue clock and status line, the red armed
// time) readable on whatever face the palette gives: a colour is kept while it stands out enough from
// the face behind it, and otherwise moved in lightness, keeping its hue, toward the palette's own text
// colour. It follows palette changes while the program runs (a switch to a dark scheme).
class ReadableText final : public QObject
{
    Q_OBJECT

public:
    // Draws the widget's text of that role in colour, or the nearest readable colour of the same hue.
    static void setColour(QWidget *widget, QPalette::ColorRole textRole, QColor colour);

    // The contrast of two colours, from 1 (the same) to 21 (black on white).
    static double contrast(QColor first, QColor second);
    // colour itself when it stands out from background by at least kAimedContrast; otherwise colour
    // lightened or darkened toward text until it does (or text itself when nothing of that hue can).
    static QColor readable(QColor colour, QColor background, QColor text);

    // Normal-size text needs this much contrast to be read comfortably.
    static constexpr double kMinimumContrast = 4.5;
    // A little more is asked of a colour, since the smoothed edges of its letters come out paler.
    static constexpr double kAimedContrast = 4.7;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReadableText(QWidget *widget);
    void apply();

    QWidget *const m_widget;
    // The colours asked for, by text role.
    std::map<QPalette::ColorRole, QColor> m_wanted;
};

} // namespace ombrel::linux_platform
