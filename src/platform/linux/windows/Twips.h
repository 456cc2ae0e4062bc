#pragma once

#include <QFont>
#include <QRect>

namespace ombrel::linux_platform {

// Converts the window measures, kept in twips (15 to a pixel at 96 dots per inch), into pixels for
// the screen at hand: Qt already scales for whole device-pixel ratios, and this covers the rest.
class Twips final
{
public:
    explicit Twips(double scale, double widening = 1.0)
        : m_scale(scale)
        , m_widening(widening)
    {
    }
    // The scale of the primary screen: its logical dots per inch over 96.
    static Twips forPrimaryScreen();

    int px(int twips) const;
    // Across, the window may be widened for captions that run longer than the English ones.
    int pxAcross(int twips) const;
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;
    double scale() const { return m_scale; }
    // The same measures with everything across widened by that factor.
    Twips widened(double factor) const { return Twips(m_scale, m_widening * factor); }

    // Tahoma 8.25 pt, or the nearest sans face this system has.
    static QFont dialogFont();

private:
    double m_scale;
    double m_widening;
};

} // namespace ombrel::linux_platform
