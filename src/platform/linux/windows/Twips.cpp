#include "platform/linux/windows/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ombrel::linux_platform {

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

Twips Twips::forPrimaryScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return Twips(dpi > 0 ? dpi / 96.0 : 1.0);
}

int Twips::px(int twips) const
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * m_scale));
}

int Twips::pxAcross(int twips) const
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * m_scale * m_widening));
}

QRect Twips::rect(int left, int top, int width, int height) const
{
    return { pxAcross(left), px(top), pxAcross(width), px(height) };
}

QSize Twips::size(int width, int height) const
{
    return { pxAcross(width), px(height) };
}

QFont Twips::dialogFont()
{
    QFont font;
    // Tahoma is rarely installed; the Helvetica-metric faces come closest to its width.
    font.setFamilies({ QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans") });
    font.setPointSizeF(8.25);
    // Those faces still run a little wider than Tahoma, for which every caption's box was measured.
    font.setLetterSpacing(QFont::PercentageSpacing, 94);
    return font;
}

} // namespace ombrel::linux_platform
