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
    // Keeps the mark of a check box or option button seen on a dark scheme, where styles draw its outline
    // darker than the dark face around it: its inside is then lightened until it stands out by kMarkContrast.
    static void keepMarkSeen(QWidget *button);

    // The contrast of two colours, from 1 (the same) to 21 (black on white).
    static double contrast(QColor first, QColor second);
    // colour itself when it stands out from background by at least kAimedContrast; otherwise colour
    // lightened or darkened toward text until it does (or text itself when nothing of that hue can).
    static QColor readable(QColor colour, QColor background, QColor text, double aimed = kAimedContrast);

    // Normal-size text needs this much contrast to be read comfortably.
    static constexpr double kMinimumContrast = 4.5;
    // More is asked of a colour: small letters are smoothed, so that few of their pixels have the colour
    // itself, and their strokes as drawn stand out less from the face than the colour does (by about a
    // sixth on the dark schemes of qt6ct and Adwaita).
    static constexpr double kAimedContrast = 5.6;
    // What a control's outline needs against the face around it; a little more is asked for the same reason.
    static constexpr double kMarkContrast = 3.3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReadableText(QWidget *widget);
    void apply();

    QWidget *const m_widget;
    // The colours asked for, by text role.
    std::map<QPalette::ColorRole, QColor> m_wanted;
    bool m_markSeen = false;
};

} // namespace ombrel::linux_platform
