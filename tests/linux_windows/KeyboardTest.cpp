#include "platform/linux/windows/LinuxOptionsWindow.h"
#include "support/MnemonicLetters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

// What the window reported, one line each: "click cmdHide", "tab 1", "close".
class Reports final : public WindowEvents
{
public:
    std::vector<std::string> lines;

    void onValueClicked(Control control, int value) override
    {
        lines.push_back(std::string("value ") + controlName(control) + " " + std::to_string(value));
    }
    void onTextEdited(Control, const std::string &) override { }
    void onIndexChosen(Control, int) override { }
    void onClicked(Control control) override { lines.push_back(std::string("click ") + controlName(control)); }
    void onDoubleClicked(Control, int) override { }
    void onTabSelected(int tab) override { lines.push_back("tab " + std::to_string(tab)); }
    void onCloseRequested() override { lines.push_back("close"); }
};

using Lines = std::vector<std::string>;

// The window shown and active, as when the user works in it.
struct Shown
{
    Shown()
    {
        window.setEventHandler(&reports);
        window.widget().show();
        window.widget().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window.widget())) << "the window never became active";
    }
    QWidget *focusOn(Control control)
    {
        QWidget *const widget = window.control(control);
        widget->setFocus(Qt::TabFocusReason);
        return widget;
    }

    LinuxOptionsWindow window;
    Reports reports;
};

} // namespace

// Return and Enter press the focused button as Space does, the toggle included.
TEST(Keyboard, ReturnAndEnterPressTheFocusedButton)
{
    struct Case
    {
        Control button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string reported;
    };
    for (const Case &c :
        std::vector<Case> { { Control::cmdSpeakTime, Qt::Key_Return, Qt::NoModifier, "click cmdSpeakTime" },
            { Control::cmdHelp, Qt::Key_Enter, Qt::KeypadModifier, "click cmdHelp" },
            { Control::cmdHide, Qt::Key_Space, Qt::NoModifier, "click cmdHide" } }) {
        SCOPED_TRACE(c.reported);
        Shown shown;
        QTest::keyClick(shown.focusOn(c.button), c.key, c.modifiers);
        EXPECT_EQ(shown.reports.lines, Lines { c.reported });
    }
    Shown shown;
    shown.window.showTab(4);
    QTest::keyClick(shown.focusOn(Control::chkEnableTimer), Qt::Key_Return);
    EXPECT_EQ(shown.reports.lines, Lines { "value chkEnableTimer 1" });
    // With a modifier, Return is some other command's.
    shown.reports.lines.clear();
    QTest::keyClick(shown.focusOn(Control::chkEnableTimer), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(shown.reports.lines, Lines {});
}

// Escape does what the close box does, from whichever control has the keyboard.
TEST(Keyboard, EscapeClosesTheWindowAsItsCloseBoxDoes)
{
    for (const Control c : { Control::cmdExit, Control::chkShowAssistant, Control::comboAssistant }) {
        SCOPED_TRACE(controlName(c));
        Shown shown;
        QTest::keyClick(shown.focusOn(c), Qt::Key_Escape);
        EXPECT_EQ(shown.reports.lines, Lines { "close" });
    }
    Shown shown;
    shown.window.showTab(1);
    QTest::keyClick(shown.focusOn(Control::txtStartup), Qt::Key_Escape);
    EXPECT_EQ(shown.reports.lines, Lines { "close" });
}

// The pages are reached from the keyboard as in tabbed windows: Ctrl+Tab and Ctrl+Page Down onward,
// their reverse back (round the ends), Alt and the page's number.
TEST(Keyboard, CtrlTabAndAltNumbersChooseThePages)
{
    Shown shown;
    QWidget *const from = shown.focusOn(Control::cmdExit);
    QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown.reports.lines, (Lines { "tab 1", "tab 2", "tab 1", "tab 3", "tab 0", "tab 5" }));
    EXPECT_EQ(shown.window.widget().currentPage(), 5);
}

// Every check box, option button and captioned field has a letter of its own on its page, the tab row's
// pages included; only the design's Hide and Help share theirs. The words read the same.
TEST(Keyboard, EveryCheckBoxOptionButtonAndFieldHasAMnemonic)
{
    LinuxOptionsWindow window;
    EXPECT_EQ(test::mnemonicProblems(window.widget()), std::vector<std::string>());
    auto *const sound = qobject_cast<QAbstractButton *>(window.control(Control::chkSoundEffect));
    EXPECT_EQ(sound->text(), QStringLiteral("Enable &Sound Effect"));
}

// A letter reaches its control: a check box is pressed, a caption's field gets the keyboard; Alt+H, shared
// by Hide and Help, moves between the two, and Return then presses the one reached.
TEST(Keyboard, MnemonicsReachTheirControlsAndASharedOneMovesBetweenThem)
{
    {
        Shown shown;
        QWidget *const from = shown.focusOn(Control::cmdExit);
        QTest::keyClick(from, Qt::Key_S, Qt::AltModifier);
        // A mnemonic shows the press for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.reports.lines.empty(); }, 5000));
        EXPECT_EQ(shown.reports.lines, Lines { "value chkSoundEffect 1" });
    }
    {
        Shown shown;
        shown.window.showTab(4);
        QTest::keyClick(shown.focusOn(Control::cmdBrowseApplication), Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), shown.window.control(Control::txtTimer));
    }
    Shown shown;
    QTest::keyClick(shown.focusOn(Control::cmdExit), Qt::Key_H, Qt::AltModifier);
    const QWidget *const first = QApplication::focusWidget();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    const QWidget *const second = QApplication::focusWidget();
    EXPECT_EQ(first, shown.window.control(Control::cmdHide));
    EXPECT_EQ(second, shown.window.control(Control::cmdHelp));
    QTest::qWait(300);
    EXPECT_EQ(shown.reports.lines, Lines {}) << "a shared letter pressed a button";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(shown.reports.lines, Lines { "click cmdHelp" });
}
