#include "platform/linux/windows/LinuxOptionsWindow.h"
#include "platform/linux/windows/MainWindowWidget.h"
#include "platform/linux/windows/ReadableText.h"
#include "platform/linux/windows/Twips.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QTabBar>

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

QPalette darkPalette(QColor face, QColor base, QColor text)
{
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : { QPalette::Window, QPalette::Button, QPalette::Midlight })
        palette.setColor(role, face);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, face);
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, text);
    palette.setColor(QPalette::Light, face.lighter(150));
    palette.setColor(QPalette::Dark, face.darker(150));
    palette.setColor(QPalette::Mid, face.darker(120));
    palette.setColor(QPalette::Shadow, Qt::black);
    return palette;
}

// How a control's text came out on the screen: the face behind it (its most common pixel) and, of the
// pixels that differ from the face, the one that stands out most from it.
struct Drawn
{
    QColor face;
    QColor text;
    int textPixels = 0;
};

Drawn drawn(LinuxOptionsWindow &window, Control control)
{
    QWidget *const widget = window.control(control);
    const QImage shot = window.widget().grab().toImage();
    // Inside the control's frame, if it has one.
    const QRect area = QRect(widget->mapTo(&window.widget(), QPoint(0, 0)), widget->size()).adjusted(3, 2, -3, -2);
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    }
    Drawn result;
    int most = 0;
    for (const auto &[pixel, count] : counts) {
        if (count > most) {
            most = count;
            result.face = QColor(pixel);
        }
    }
    double best = 1.0;
    for (const auto &[pixel, count] : counts) {
        const double contrast = ReadableText::contrast(QColor(pixel), result.face);
        if (contrast > 1.5)
            result.textPixels += count;
        if (contrast > best) {
            best = contrast;
            result.text = QColor(pixel);
        }
    }
    return result;
}

struct Coloured
{
    Control control;
    int tab;
    QColor design;
};

// The fixed text colours: the status line, the clock, the alarm toggle (released blue, pressed red), the
// armed time in red and the typed time in black.
const std::vector<Coloured> kColoured = {
    { Control::lblVCDPlayStatus, 2, QColor(0, 0, 192) },
    { Control::lblTime, 4, QColor(0, 0, 255) },
    { Control::chkEnableTimer, 4, QColor(0, 0, 255) },
    { Control::chkEnableTimer, 4, QColor(255, 0, 0) },
    { Control::lblTimer, 4, QColor(255, 0, 0) },
    { Control::txtTimer, 4, QColor(0, 0, 0) },
};

void showColoured(LinuxOptionsWindow &window, const Coloured &c)
{
    window.showTab(c.tab);
    window.setTextColor(c.control,
        { static_cast<std::uint8_t>(c.design.red()), static_cast<std::uint8_t>(c.design.green()),
            static_cast<std::uint8_t>(c.design.blue()) });
    // Red is the pressed toggle's colour.
    window.setValue(Control::chkEnableTimer, c.design == QColor(255, 0, 0) ? 1 : 0);
    // The armed time lies over the typed one.
    window.setVisible(Control::lblTimer, c.control == Control::lblTimer);
    window.setVisible(Control::txtTimer, c.control != Control::lblTimer);
}

void expectReadable(LinuxOptionsWindow &window, const Coloured &c)
{
    const Drawn seen = drawn(window, c.control);
    EXPECT_GT(seen.textPixels, 10) << "no text found";
    EXPECT_GE(ReadableText::contrast(seen.text, seen.face), ReadableText::kMinimumContrast)
        << seen.text.name().toStdString() << " on " << seen.face.name().toStdString();
    // Lighter or darker, of the same hue.
    if (c.design.hslSaturation() > 0) {
        EXPECT_NEAR(seen.text.hslHue(), c.design.hslHue(), 12) << seen.text.name().toStdString();
    }
}

} // namespace

TEST(ReadableText, ContrastIsTheRatioOfLuminances)
{
    EXPECT_NEAR(ReadableText::contrast(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ReadableText::contrast(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(ReadableText::contrast(QColor(0, 0, 255), Qt::white), 8.59, 0.01);
    EXPECT_NEAR(ReadableText::contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// On the light face the design's blues and black are drawn as they are; the pure red stands out too
// little from it and is drawn a deeper red.
TEST(ReadableText, TheDesignColoursStayOnTheDefaultLightPalette)
{
    LinuxOptionsWindow window;
    window.widget().show();
    for (const Coloured &c : kColoured) {
        SCOPED_TRACE(std::string(controlName(c.control)) + " " + c.design.name().toStdString());
        showColoured(window, c);
        expectReadable(window, c);
        const Drawn seen = drawn(window, c.control);
        if (c.design == QColor(255, 0, 0)) {
            EXPECT_LT(seen.text.lightness(), c.design.lightness());
        } else {
            EXPECT_NEAR(seen.text.red(), c.design.red(), 8) << seen.text.name().toStdString();
            EXPECT_NEAR(seen.text.green(), c.design.green(), 8) << seen.text.name().toStdString();
            EXPECT_NEAR(seen.text.blue(), c.design.blue(), 8) << seen.text.name().toStdString();
        }
    }
}

// The desktop's scheme becomes the application's palette; widgets learn of a change from the event loop.
void switchScheme(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

// A dark scheme chosen before the start, and switches between the dark and the light one while the
// program runs. (Each window is drawn for the check only after its switch: once drawn into an image, a
// window no longer follows the application's palette here.)
TEST(ReadableText, StatusTextsStayReadableOnDarkPalettes)
{
    const QPalette light = QApplication::palette();
    const std::vector<QPalette> darks = {
        darkPalette(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a), Qt::white),
        darkPalette(QColor(0x1e, 0x1e, 0x2e), QColor(0x11, 0x11, 0x1b), QColor(0xcd, 0xd6, 0xf4)),
        darkPalette(Qt::black, Qt::black, QColor(0xdd, 0xdd, 0xdd)),
    };
    for (const QPalette &dark : darks) {
        SCOPED_TRACE(dark.color(QPalette::Window).name().toStdString());
        struct Step
        {
            const char *what;
            const QPalette &before;
            const QPalette &after;
        };
        for (const Step &step : { Step { "dark from the start", dark, dark },
                 Step { "to dark while running", light, dark }, Step { "back to light while running", dark, light } }) {
            SCOPED_TRACE(step.what);
            switchScheme(step.before);
            LinuxOptionsWindow window;
            window.widget().show();
            for (const Coloured &c : kColoured)
                showColoured(window, c);
            switchScheme(step.after);
            for (const Coloured &c : kColoured) {
                SCOPED_TRACE(controlName(c.control));
                showColoured(window, c);
                expectReadable(window, c);
                if (&step.after == &light && c.design.blue() > 0) {
                    EXPECT_EQ(window.control(c.control)->palette().color(QPalette::WindowText), c.design);
                }
            }
        }
    }
    switchScheme(light);
}

// The six captions, blanks included, each fully inside its tab and all tabs inside the window: with the
// dialog font as this system resolves it, with the plain sans face a fresh desktop falls back to, and
// with the desktop's own default font.
TEST(OptionsWindowWidget, EveryTabCaptionIsFullyVisible)
{
    std::vector<std::pair<std::string, QFont>> fonts
        = { { "dialog font", Twips::dialogFont() }, { "desktop default", QApplication::font() } };
    for (const char *family : { "DejaVu Sans", "Liberation Sans", "Nimbus Sans" }) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
            continue;
        QFont font = Twips::dialogFont();
        font.setFamilies({ QString::fromLatin1(family) });
        fonts.emplace_back(family, font);
    }
    for (const auto &[what, font] : fonts) {
        SCOPED_TRACE(what + " (" + QFontInfo(font).family().toStdString() + ")");
        MainWindowWidget window(Twips(1.0), font);
        const QTabBar *bar = window.findChild<QTabBar *>(QStringLiteral("tabBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_LE(bar->sizeHint().width(), window.width());
        EXPECT_TRUE(window.rect().contains(bar->geometry())) << bar->geometry().width() << " " << window.width();
        EXPECT_EQ(bar->count(), 6);
        const QFontMetrics metrics(bar->font());
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            EXPECT_TRUE(bar->rect().contains(tab)) << i;
            EXPECT_GE(tab.width(), metrics.horizontalAdvance(bar->tabText(i)) + 8) << bar->tabText(i).toStdString();
        }
        EXPECT_GE(window.width(), 309) << "never narrower than the design";
    }
}
