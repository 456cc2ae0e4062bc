// The options window under a dark colour scheme of the desktop's own, as a user sets it: qt6ct's "darker"
// scheme, or GTK's Adwaita:dark through Qt's GTK platform theme. Run once per scheme (--scheme), under X.
#include "platform/linux/windows/LinuxOptionsWindow.h"
#include "platform/linux/windows/MainWindowWidget.h"
#include "platform/linux/windows/ReadableText.h"
#include "support/PrivateHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

std::string g_scheme;
// What ctest counts as a skip.
constexpr int kSkipped = 77;

// What a part of a picture shows: its most common pixel (the face), the pixel that differs most from it,
// and how far the letters' strokes stand out from it. Small letters are smoothed, so that few of their
// pixels, if any, have the text's own colour; the strokes' contrast is the one that a tenth of the pixels
// that differ from the face reach, which is what the eye reads.
struct Drawn
{
    QColor face;
    QColor most;
    int differing = 0;
    double strokes = 1.0;
    double contrast() const { return ReadableText::contrast(most, face); }
};

Drawn drawn(const QImage &shot, QRect area)
{
    area &= shot.rect();
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    }
    Drawn result;
    int common = 0;
    for (const auto &[pixel, count] : counts) {
        if (count > common) {
            common = count;
            result.face = QColor(pixel);
        }
    }
    double best = 1.0;
    std::vector<std::pair<double, int>> differing;
    for (const auto &[pixel, count] : counts) {
        const double contrast = ReadableText::contrast(QColor(pixel), result.face);
        if (contrast > 1.5) {
            result.differing += count;
            differing.emplace_back(contrast, count);
        }
        if (contrast > best) {
            best = contrast;
            result.most = QColor(pixel);
        }
    }
    std::sort(differing.rbegin(), differing.rend());
    int counted = 0;
    for (const auto &[contrast, count] : differing) {
        counted += count;
        result.strokes = contrast;
        if (counted * 10 >= result.differing)
            break;
    }
    return result;
}

// Where a control draws its text, in the window's coordinates: past a check box's or option button's
// mark, inside a button's or field's frame.
QRect textArea(QWidget *window, QWidget *control)
{
    QRect local = control->rect();
    if (auto *const box = qobject_cast<QCheckBox *>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        local = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    } else if (auto *const option = qobject_cast<QRadioButton *>(control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        local = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    } else if (qobject_cast<QPushButton *>(control) || qobject_cast<QLineEdit *>(control)
        || qobject_cast<QComboBox *>(control)) {
        local = local.adjusted(4, 4, -4, -4);
    }
    return QRect(control->mapTo(window, local.topLeft()), local.size());
}

bool hasText(QWidget *control)
{
    if (auto *const button = qobject_cast<QAbstractButton *>(control))
        return !button->text().isEmpty();
    if (auto *const label = qobject_cast<QLabel *>(control))
        return !label->text().isEmpty();
    if (auto *const line = qobject_cast<QLineEdit *>(control))
        return !line->text().isEmpty();
    if (auto *const combo = qobject_cast<QComboBox *>(control))
        return !combo->currentText().isEmpty();
    return false;
}

// Every control of a page with text to read, shown and enabled.
std::vector<QWidget *> readableControls(QWidget *page)
{
    std::vector<QWidget *> found;
    for (QWidget *const control : page->findChildren<QWidget *>()) {
        if (control->isVisibleTo(page) && control->isEnabled() && hasText(control))
            found.push_back(control);
    }
    return found;
}

class DarkScheme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QColor window = QApplication::palette().color(QPalette::Window);
        // The scheme must have come through; a light window means the test would judge nothing.
        ASSERT_LT(window.lightness(), 100) << g_scheme << " gave " << window.name().toStdString();
    }
};

} // namespace

// Every text that can be read stands out from its face by at least 4.5 to 1, on every page, with the
// window's fixed colours in both of their states (the toggle released in blue and pressed in red, the
// alarm time typed and armed).
TEST_F(DarkScheme, EveryEnabledTextIsReadable)
{
    LinuxOptionsWindow window;
    window.widget().show();
    QApplication::processEvents();
    window.setItems(Control::comboAssistant, { "Orbit" });
    window.setCurrentIndex(Control::comboAssistant, 0);
    int measured = 0;
    for (const bool pressed : { false, true }) {
        window.setValue(Control::chkEnableTimer, pressed ? 1 : 0);
        if (pressed)
            window.setTextColor(Control::chkEnableTimer, { 255, 0, 0 });
        window.setVisible(Control::lblTimer, pressed);
        window.setVisible(Control::txtTimer, !pressed);
        for (int tab = 0; tab < 5; ++tab) {
            window.showTab(tab);
            QApplication::processEvents();
            const QImage shot = window.widget().grab().toImage();
            for (QWidget *const control : readableControls(window.widget().pages()[tab])) {
                SCOPED_TRACE(control->objectName().toStdString() + (pressed ? " (pressed)" : ""));
                const Drawn seen = drawn(shot, textArea(&window.widget(), control));
                EXPECT_GT(seen.differing, 8) << "no text found";
                EXPECT_GE(seen.strokes, ReadableText::kMinimumContrast)
                    << "strokes of " << seen.most.name().toStdString() << " on " << seen.face.name().toStdString();
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 40);
}

// The mark of a check box or option button (its square or circle) stands out from the face around it as
// much as a control's outline must (3 to 1), set or not.
TEST_F(DarkScheme, TheMarksOfCheckBoxesAndOptionButtonsAreSeen)
{
    LinuxOptionsWindow window;
    window.widget().show();
    struct Mark
    {
        Control control;
        int tab;
        int value;
    };
    for (const Mark &m : { Mark { Control::optTimerOption0, 4, 0 }, Mark { Control::optTimerOption1, 4, 1 },
             Mark { Control::chkSoundEffect, 0, 0 }, Mark { Control::chkShowAssistant, 0, 1 },
             Mark { Control::chkRunAtStartup, 1, 2 } }) {
        SCOPED_TRACE(std::string(controlName(m.control)) + " " + std::to_string(m.value));
        window.showTab(m.tab);
        window.setValue(m.control, m.value);
        QApplication::processEvents();
        const QImage shot = window.widget().grab().toImage();
        auto *const button = qobject_cast<QAbstractButton *>(window.control(m.control));
        QStyleOptionButton style;
        style.initFrom(button);
        const bool option = qobject_cast<QRadioButton *>(button) != nullptr;
        const QRect local = button->style()->subElementRect(
            option ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &style, button);
        // The mark and, around it, a pixel of the face.
        const QRect area(button->mapTo(&window.widget(), local.topLeft()), local.size());
        const QImage part = shot.copy(area.adjusted(-2, -2, 2, 2));
        // The face is the window's here: the mark itself may cover most of its square.
        const QColor face = part.pixel(0, 0);
        double most = 1.0;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                most = std::max(most, ReadableText::contrast(QColor(part.pixel(x, y)), face));
        }
        EXPECT_GE(most, 3.0) << "on " << face.name().toStdString();
    }
}

// The frame of the pages is whole: its right edge is drawn inside the window as its left edge is.
TEST_F(DarkScheme, ThePagesFrameIsWhole)
{
    LinuxOptionsWindow window;
    window.widget().show();
    for (int tab : { 0, 5 }) {
        window.showTab(tab);
        QApplication::processEvents();
        const QImage shot = window.widget().grab().toImage();
        const int y = shot.height() / 2;
        const QColor face = shot.pixel(shot.width() / 2, y);
        const auto edge = [&](int from, int step) {
            double most = 1.0;
            for (int i = 0; i < 3; ++i)
                most = std::max(most, ReadableText::contrast(QColor(shot.pixel(from + i * step, y)), face));
            return most;
        };
        const double left = edge(0, 1);
        const double right = edge(shot.width() - 1, -1);
        EXPECT_GT(left, 1.05) << "no left edge to compare with";
        EXPECT_GT(right, 1.05) << "the right edge is cut off";
    }
}

// The scheme is chosen before Qt starts, as a desktop does it: qt6ct reads its configuration, the GTK
// theme its variables.
int main(int argc, char *argv[])
{
    const ombrel::test::PrivateHome home;
    if (!home.isValid())
        return 2;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scheme=", 9) == 0)
            g_scheme = argv[i] + 9;
    }
    const std::filesystem::path plugins
        = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platformthemes";
    if (g_scheme == "qt6ct-darker") {
        if (!std::filesystem::exists(plugins / "libqt6ct.so")
            || !std::filesystem::exists("/usr/share/qt6ct/colors/darker.conf")) {
            std::puts("SKIP: qt6ct is not installed");
            return kSkipped;
        }
        const std::filesystem::path folder = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "qt6ct";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "qt6ct.conf") << "[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                                                "custom_palette=true\nstyle=Fusion\nstandard_dialogs=default\n";
        setenv("QT_QPA_PLATFORMTHEME", "qt6ct", 1);
    } else if (g_scheme == "adwaita-dark") {
        if (!std::filesystem::exists(plugins / "libqgtk3.so")) {
            std::puts("SKIP: qt6-gtk-platformtheme is not installed");
            return kSkipped;
        }
        setenv("QT_QPA_PLATFORMTHEME", "gtk3", 1);
        setenv("GTK_THEME", "Adwaita:dark", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
    } else {
        std::fprintf(stderr, "usage: %s --scheme=qt6ct-darker|adwaita-dark\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
