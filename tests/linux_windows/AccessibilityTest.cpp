#include "AboutClicks.h"
#include "platform/linux/windows/LinuxAboutWindow.h"
#include "platform/linux/windows/LinuxOptionsWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

QAccessibleInterface *accessible(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

// What a screen reader is told: the option buttons are one of three, and the fields, the list and the
// pictures have names, from the caption beside them or from what they show.
TEST(Accessibility, OptionButtonsAreRadioButtonsAndEveryFieldHasAName)
{
    LinuxOptionsWindow window;
    for (Control c : { Control::optTimerOption0, Control::optTimerOption1, Control::optTimerOption2 })
        EXPECT_EQ(accessible(window.control(c))->role(), QAccessible::RadioButton) << controlName(c);
    struct Case
    {
        Control control;
        QString name;
    };
    const std::vector<Case> cases = {
        { Control::txtTalkIt, QStringLiteral("Talk It") },
        { Control::txtTimer, QStringLiteral("Timer At :") },
        { Control::txtApplicationPath, QStringLiteral("Application Path :") },
        { Control::lstVCDFiles, QStringLiteral("Video CD files") },
        { Control::imgCDStatus0, QStringLiteral("No CD drive") },
        { Control::imgCDStatus1, QStringLiteral("No disc") },
        { Control::imgCDStatus2, QStringLiteral("Data or audio disc") },
        { Control::imgCDStatus3, QStringLiteral("Video CD") },
        { Control::imgOmbrel, QStringLiteral("Ombrel v1.0, your talking desktop friend") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(accessible(window.control(c.control))->text(QAccessible::Name), c.name) << controlName(c.control);
}

// The alarm's time and the character list say what they are and what they choose, by a name of their own
// (not only through the caption beside them, which a screen reader may not have looked for yet).
TEST(Accessibility, TheAlarmTimeAndTheCharacterListAreNamedFieldsOfTheirKind)
{
    LinuxOptionsWindow window;
    // With a character chosen, as a screen reader meets the list.
    window.setItems(Control::comboAssistant, { "Orbit", "Quill" });
    window.setCurrentIndex(Control::comboAssistant, 0);
    struct Case
    {
        Control control;
        QString name;
        QAccessible::Role role;
    };
    for (const Case &c : { Case { Control::txtTimer, QStringLiteral("Timer At :"), QAccessible::EditableText },
             Case { Control::comboAssistant, QStringLiteral("Assistant"), QAccessible::ComboBox } }) {
        QWidget *const widget = window.control(c.control);
        EXPECT_EQ(widget->accessibleName(), c.name) << controlName(c.control);
        EXPECT_EQ(accessible(widget)->text(QAccessible::Name), c.name) << controlName(c.control);
        EXPECT_EQ(accessible(widget)->role(), c.role) << controlName(c.control);
    }
    EXPECT_FALSE(accessible(window.control(Control::txtTimer))->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(accessible(window.control(Control::comboAssistant))->text(QAccessible::Value), QStringLiteral("Orbit"));
}

// The logic still sets each option button, none selected included, and a click reports only the one.
TEST(Accessibility, OptionButtonsFollowTheLogic)
{
    LinuxOptionsWindow window;
    const auto checked = [&](Control c) { return qobject_cast<QAbstractButton *>(window.control(c))->isChecked(); };
    window.setValue(Control::optTimerOption0, 1);
    window.setValue(Control::optTimerOption2, 1);
    window.setValue(Control::optTimerOption0, 0);
    EXPECT_FALSE(checked(Control::optTimerOption0));
    EXPECT_TRUE(checked(Control::optTimerOption2));
    window.setValue(Control::optTimerOption2, 0);
    EXPECT_FALSE(
        checked(Control::optTimerOption0) || checked(Control::optTimerOption1) || checked(Control::optTimerOption2));
}

// Tab leaves the Talk It text alone and moves on.
TEST(Accessibility, TabInTheTalkItTextTypesNothing)
{
    LinuxOptionsWindow window;
    auto *const text = qobject_cast<QPlainTextEdit *>(window.control(Control::txtTalkIt));
    ASSERT_NE(text, nullptr);
    const QString before = text->toPlainText();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(text, &tab);
    EXPECT_EQ(text->toPlainText(), before);
    EXPECT_TRUE(text->tabChangesFocus());
}

// Escape, Return, Enter and Alt+F4 close the About window as the picture does, as does the window
// manager's close; other keys do nothing. Its picture says the version.
TEST(Accessibility, AboutWindowClosesFromTheKeyboardAndSaysItsVersion)
{
    LinuxAboutWindow about;
    AboutClicks heard;
    int &clicks = heard.clicks;
    int &keys = heard.keys;
    about.setEventHandler(&heard);
    about.create();
    QWidget *const widget = about.widget();
    auto *const picture = widget->findChild<QLabel *>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(accessible(picture)->text(QAccessible::Name), QStringLiteral("Ombrel version " OMBREL_TEST_VERSION));
    EXPECT_FALSE(accessible(picture)->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(widget->focusProxy(), picture);
    EXPECT_EQ(picture->focusPolicy(), Qt::StrongFocus);

    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int closes;
    };
    for (const Case &c :
        std::vector<Case> { { Qt::Key_Escape, Qt::NoModifier, 1 }, { Qt::Key_Return, Qt::NoModifier, 1 },
            { Qt::Key_Enter, Qt::KeypadModifier, 1 }, { Qt::Key_F4, Qt::AltModifier, 1 },
            { Qt::Key_F4, Qt::NoModifier, 0 }, { Qt::Key_A, Qt::NoModifier, 0 } }) {
        keys = 0;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(picture, &press);
        EXPECT_EQ(keys, c.closes) << c.key;
    }
    keys = 0;
    QCloseEvent close;
    QApplication::sendEvent(widget, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(clicks, 0);
}

// The disc's status line is the window's status bar to a screen reader, named by what it says now.
TEST(Accessibility, TheDiscStatusLineIsAStatusBarNamedByItsText)
{
    LinuxOptionsWindow window;
    QWidget *const status = window.control(Control::lblVCDPlayStatus);
    window.setText(Control::lblVCDPlayStatus, "Status: Video CD is inserted");
    EXPECT_EQ(accessible(status)->role(), QAccessible::StatusBar);
    EXPECT_EQ(accessible(status)->text(QAccessible::Name), QStringLiteral("Status: Video CD is inserted"));
    EXPECT_EQ(accessible(window.control(Control::lblTime))->role(), QAccessible::StaticText);
}
