#pragma once

#include <QFont>
#include <QRect>

namespace ombrel::linux_platform {

// Converts the window measures, kept in twips (15 to a pixel at 96 dots per inch), into pixels for
// the screen at hand: Qt already scales for whole device-pixel ratios, and this covers the rest.
class Twips final
{
public:
    explicit Twips(double scale)
        : m_scale(scale)
    {
    }
    // The scale of the primary screen: its logical dots per inch over 96.
    static Twips forPrimaryScreen();

    int px(int twips) const;
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;
    double scale() const { return m_scale; }

    // Tahoma 8.25 pt, or the nearest sans face this system has.
    static QFont dialogFont();

private:
    double m_scale;
};

} // namespace ombrel::linux_platform
