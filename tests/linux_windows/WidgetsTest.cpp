/*
 * Builds the Linux notification icon, options window and about window without a running program
 * around them, and checks their Qt widget trees against fixed expectations: object names,
 * captions, pixel places derived from twips, starting states and window flags. The tray menu is
 * flattened depth first into Item records, so one list comparison covers order, nesting and
 * enabled state together. RecordingEvents is installed as the options window's event handler and
 * turns each reported user action into a string. A single vector comparison then shows both what
 * the window reported and what the program's own setters kept quiet.
 */
#include "AboutClicks.h"
#include "platform/linux/notificationicon/LinuxNotificationIcon.h"
#include "platform/linux/windows/LinuxAboutWindow.h"
#include "platform/linux/windows/LinuxOptionsWindow.h"
#include "platform/linux/windows/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

// Records what the window reports.
struct RecordingEvents final : WindowEvents
{
    // Entries in the order the window reported them; each starts with the kind of call, so two
    // calls on the same control stay apart.
    std::vector<std::string> seen;
    // A check box click reports its new state, so two clicks on chkSpeakTime give 1 and then 0.
    void onValueClicked(Control c, int value) override
    {
        seen.push_back(std::string("value ") + controlName(c) + " " + std::to_string(value));
    }
    void onTextEdited(Control c, const std::string &text) override
    {
        seen.push_back(std::string("text ") + controlName(c) + " " + text);
    }
    void onIndexChosen(Control c, int index) override
    {
        seen.push_back(std::string("index ") + controlName(c) + " " + std::to_string(index));
    }
    void onClicked(Control c) override { seen.push_back(std::string("click ") + controlName(c)); }
    void onDoubleClicked(Control c, int index) override
    {
        seen.push_back(std::string("double ") + controlName(c) + " " + std::to_string(index));
    }
    // Only tab changes made through the tab bar reach here; showTab called from code does not, as
    // the reporting test expects.
    void onTabSelected(int tab) override { seen.push_back("tab " + std::to_string(tab)); }
    // Reported when a close event reaches the window, which then leaves the event unaccepted.
    void onCloseRequested() override { seen.push_back("close"); }
};

// One menu entry as the test compares it; for a submenu, the name is the submenu's objectName,
// while the caption and enabled state come from the action that opens it.
struct Item
{
    QString name;
    QString caption;
    bool enabled;
    // 0 for the top menu, and one more for each submenu level.
    int depth;
};

// Appends the actions in display order, depth first, so a submenu's children follow right after
// its own entry: CD Tray at index 2 is followed by Eject and Close at depth 1.
void collect(const QMenu *menu, int depth, std::vector<Item> &items)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu()) {
            items.push_back({ sub->objectName(), action->text(), action->isEnabled(), depth });
            collect(sub, depth + 1, items);
        } else {
            items.push_back({ action->objectName(), action->text(), action->isEnabled(), depth });
        }
    }
}

} // namespace

TEST(Twips, ConvertsAtFifteenPerPixelAndScales)
{
    struct Case
    {
        double scale;
        int twips;
        int pixels;
    };
    // Pixels are twips divided by 15, times the scale, rounded to nearest: 7 twips is 0.47 px and
    // gives 0, 8 is 0.53 and gives 1, and 4635 at 1.25 is 386.25 and gives 386.
    for (const Case &c : std::vector<Case> { { 1.0, 4635, 309 }, { 1.0, 15, 1 }, { 1.0, 7, 0 }, { 1.0, 8, 1 },
             { 1.25, 4635, 386 }, { 2.0, 3240, 432 } }) {
        EXPECT_EQ(Twips(c.scale).px(c.twips), c.pixels) << c.scale << " " << c.twips;
    }
}

TEST(NotificationIconMenu, HasEveryItemInOrderWithCaptionsAndInitialStates)
{
    // A QDBusConnection looked up by a name that no code here opens is not connected, so the icon
    // is built without a session bus.
    LinuxNotificationIcon icon(QDBusConnection(QStringLiteral("no bus")));
    std::vector<Item> items;
    collect(&icon.menu(), 0, items);
    const std::vector<Item> expected = {
        { "mnuAbout", "&About", true, 0 },
        { "mnuHelp", "&Help", true, 0 },
        { "mnuCDTray", "CD Tray", true, 0 },
        { "mnuEjectCD", "&Eject", false, 1 },
        { "mnuCloseCD", "&Close", false, 1 },
        { "mnuSystem", "System", true, 0 },
        { "mnuShutdown", "&Shutdown", true, 1 },
        { "mnuReboot", "&Reboot", true, 1 },
        { "mnuAssistant", "Assistant", true, 0 },
        { "mnuShowAssistant", "&Show", true, 1 },
        { "mnuHideAssistant", "&Hide", true, 1 },
        { "mnuPlayVCD", "&Play VCD", false, 0 },
        { "mnuSpeakTime", "&Speak Time", true, 0 },
        { "mnuOptions", "&Options", true, 0 },
        { "mnuExit", "&Exit", true, 0 },
    };
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, expected[i].name) << i;
        EXPECT_EQ(items[i].caption, expected[i].caption) << i;
        EXPECT_EQ(items[i].enabled, expected[i].enabled) << i;
        EXPECT_EQ(items[i].depth, expected[i].depth) << i;
    }
    // Nine top-level actions: the fifteen entries minus the six that sit inside submenus.
    EXPECT_EQ(icon.menu().actions().size(), 9);
    // Enabling Play VCD and Eject must leave Close, Eject's sibling in the same submenu, disabled;
    // indexes 11, 3 and 4 are those three in the flattened list.
    icon.setMenuItemEnabled(MenuItem::mnuPlayVCD, true);
    icon.setMenuItemEnabled(MenuItem::mnuEjectCD, true);
    std::vector<Item> after;
    collect(&icon.menu(), 0, after);
    EXPECT_TRUE(after[3].enabled);
    EXPECT_TRUE(after[11].enabled);
    EXPECT_FALSE(after[4].enabled);
}

TEST(OptionsWindowWidget, HasTheFixedSizeCaptionAndSixTabs)
{
    LinuxOptionsWindow window;
    MainWindowWidget &widget = window.widget();
    EXPECT_EQ(widget.objectName(), "frmMain");
    EXPECT_EQ(widget.windowTitle(), "Ombrel v1.0");
    // 309 pixels is 4635 twips at scale 1, the first Twips case; equal minimum and maximum sizes
    // keep the user from resizing it.
    EXPECT_EQ(widget.size(), QSize(309, 216));
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QTabBar *tabs = widget.findChild<QTabBar *>(QStringLiteral("tabBar"));
    ASSERT_NE(tabs, nullptr);
    // Leading and trailing spaces in these captions are expected exactly as written.
    const QStringList captions = { "Assistant", "Startup", "Play VCD ", " Talk It", "Timer", "About  " };
    ASSERT_EQ(tabs->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->tabText(i), captions[i]) << i;
}

TEST(OptionsWindowWidget, EveryControlHasItsNameAndTwipsPlace)
{
    LinuxOptionsWindow window;
    // Walks every Control value from 0 up to kControlCount, so an enum value without a matching
    // named widget fails here.
    for (int i = 0; i < kControlCount; ++i) {
        const Control c = static_cast<Control>(i);
        ASSERT_NE(window.control(c), nullptr) << controlName(c);
        EXPECT_EQ(window.control(c)->objectName(), QString::fromLatin1(controlName(c)));
    }
    struct Case
    {
        Control control;
        QRect pixels;
    };
    // Positions count from the tab control's (or the frame's) top left; sizes are at least the twips size.
    const std::vector<Case> cases = {
        { Control::cmdExit, { 184, 104, 113, 25 } },
        { Control::comboAssistant, { 32, 32, 89, 21 } },
        { Control::chkSoundEffect, { 8, 16, 121, 17 } },
        { Control::lstVCDFiles, { 24, 32, 73, 106 } },
        { Control::imgCDStatus0, { 8, 144, 32, 32 } },
        { Control::cmdCloseCD, { 210, 184, 73, 25 } },
        { Control::txtTalkIt, { 8, 32, 289, 145 } },
        { Control::chkEnableTimer, { 58, 180, 193, 25 } },
        { Control::imgOmbrel, { 2, 40, 306, 42 } },
        { Control::cmdBrowseApplication, { 232, 144, 65, 23 } },
    };
    // Place and height must match exactly, while width is only bounded below.
    for (const Case &c : cases) {
        const QRect got = window.control(c.control)->geometry();
        EXPECT_EQ(got.topLeft(), c.pixels.topLeft()) << controlName(c.control);
        EXPECT_GE(got.width(), c.pixels.width()) << controlName(c.control);
        EXPECT_EQ(got.height(), c.pixels.height()) << controlName(c.control);
    }
}

TEST(OptionsWindowWidget, StartsInTheDesignState)
{
    LinuxOptionsWindow window;
    // These three start in the third, partly checked state rather than checked or unchecked.
    for (Control c : { Control::chkShowAssistant, Control::chkRunAtStartup, Control::chkOpenDataCD })
        EXPECT_EQ(qobject_cast<QCheckBox *>(window.control(c))->checkState(), Qt::PartiallyChecked);
    for (Control c : { Control::lstVCDFiles, Control::cmdPlayVCD, Control::cmdEjectCD, Control::cmdCloseCD })
        EXPECT_FALSE(window.control(c)->isEnabled()) << controlName(c);
    EXPECT_EQ(qobject_cast<QLabel *>(window.control(Control::lblTime))->text(), "22:20:30");
    EXPECT_EQ(qobject_cast<QLineEdit *>(window.control(Control::txtTimer))->text(), "00:00:00");
    EXPECT_EQ(qobject_cast<QLabel *>(window.control(Control::lblVCDPlayStatus))->palette().color(QPalette::WindowText),
        QColor(0, 0, 192));
    // Of the two CD status images, only the first is visible at the start.
    EXPECT_TRUE(window.control(Control::lblTimer)->isHidden());
    EXPECT_TRUE(window.control(Control::imgCDStatus1)->isHidden());
    EXPECT_FALSE(window.control(Control::imgCDStatus0)->isHidden());
    // Cast to QAbstractButton rather than QCheckBox, so any checkable button type passes.
    EXPECT_TRUE(qobject_cast<QAbstractButton *>(window.control(Control::chkEnableTimer))->isCheckable());
}

TEST(OptionsWindowWidget, ReportsTheUsersActionsButNotTheProgramsChanges)
{
    LinuxOptionsWindow window;
    RecordingEvents events;
    window.setEventHandler(&events);
    // click() emits the same signals as a real press, so these count as user actions.
    qobject_cast<QAbstractButton *>(window.control(Control::cmdHide))->click();
    qobject_cast<QAbstractButton *>(window.control(Control::chkSpeakTime))->click();
    qobject_cast<QAbstractButton *>(window.control(Control::chkSpeakTime))->click();
    // Clicking an option button that is already checked keeps it checked, so both clicks report 1.
    qobject_cast<QAbstractButton *>(window.control(Control::optTimerOption2))->click();
    qobject_cast<QAbstractButton *>(window.control(Control::optTimerOption2))->click();
    qobject_cast<QAbstractButton *>(window.control(Control::chkEnableTimer))->click();
    // Setters called by the program change the widgets without reporting anything; none of these
    // five calls appears in events.seen.
    window.setValue(Control::chkSpeakTime, 1);
    window.setText(Control::txtTalkIt, "said from code");
    window.setItems(Control::lstVCDFiles, { "AVSEQ01.DAT", "AVSEQ02.DAT" });
    window.setCurrentIndex(Control::lstVCDFiles, 1);
    window.showTab(3);
    // Setting the tab bar's index directly is handled like the user's choice and is reported as
    // tab 5, unlike showTab(3).
    window.widget().findChild<QTabBar *>(QStringLiteral("tabBar"))->setCurrentIndex(5);
    QCloseEvent close;
    QApplication::sendEvent(&window.widget(), &close);
    // The window turns the close box into a reported request and ignores the event itself.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(events.seen,
        (std::vector<std::string> { "click cmdHide", "value chkSpeakTime 1", "value chkSpeakTime 0",
            "value optTimerOption2 1", "value optTimerOption2 1", "value chkEnableTimer 1", "tab 5", "close" }));
    // The second click on the already checked option left it checked.
    EXPECT_TRUE(qobject_cast<QAbstractButton *>(window.control(Control::optTimerOption2))->isChecked());
}

TEST(AboutWindowWidget, IsFramelessBlackOnTopAndOffTheTaskbar)
{
    LinuxAboutWindow about;
    // exists() is false until create() builds the widget, and false again after destroy().
    EXPECT_FALSE(about.exists());
    AboutClicks heard;
    int &clicks = heard.clicks;
    about.setEventHandler(&heard);
    about.create();
    about.setAlwaysOnTop(true);
    ASSERT_TRUE(about.exists());
    const AboutWidget *widget = about.widget();
    EXPECT_EQ(widget->objectName(), "frmAbout");
    EXPECT_EQ(widget->size(), QSize(298, 211));
    EXPECT_TRUE(widget->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(widget->windowFlags() & Qt::WindowStaysOnTopHint);
    // A tool window, which the keyboard can close; it asks taskbars to leave it out when shown (X11).
    EXPECT_EQ((widget->windowFlags() & Qt::WindowType_Mask), Qt::Tool);
    EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(Qt::black));
    QLabel *picture = widget->findChild<QLabel *>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 300, 200));
    // A press and a release at the same point on the picture make exactly one click for
    // AboutClicks.
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QApplication::sendEvent(picture, &release);
    EXPECT_EQ(clicks, 1);
    about.destroy();
    EXPECT_FALSE(about.exists());
}
