/*
 * Drives the notification-area icon and its popup menu through the harness and the fake platform,
 * then checks the journal of shell calls, the fake window's state and the options model. Most
 * tests build a Started harness and compare h.shellCalls() against an exact ordered list, so any
 * added, dropped or reordered window call breaks them. A menu choice goes through the fake icon's
 * choose, whose journal shows the popup before anything the chosen item does.
 */
#include "ShellHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::test;

TEST(IconMenu, StartAddsTheIconWithItsTipAndTheDiscItemsDisabled)
{
    AppHarness h;
    h.app->start();
    EXPECT_TRUE(h.fake.icon.present);
    EXPECT_EQ(h.fake.icon.tip, "Ombrel v1.0");
    // The disc items must be present in the enabled map and set to false; at() throws for a
    // missing item, which fails the test.
    for (MenuItem item : { MenuItem::mnuEjectCD, MenuItem::mnuCloseCD, MenuItem::mnuPlayVCD })
        EXPECT_FALSE(h.fake.icon.enabled.at(item)) << static_cast<int>(item);
    // The remaining items count as enabled either when they were never set, since find returns
    // end, or when they are set to true.
    for (MenuItem item :
        { MenuItem::mnuAbout, MenuItem::mnuHelp, MenuItem::mnuShutdown, MenuItem::mnuReboot, MenuItem::mnuShowAssistant,
            MenuItem::mnuHideAssistant, MenuItem::mnuSpeakTime, MenuItem::mnuOptions, MenuItem::mnuExit }) {
        const auto found = h.fake.icon.enabled.find(item);
        EXPECT_TRUE(found == h.fake.icon.enabled.end() || found->second) << static_cast<int>(item);
    }
}

TEST(IconMenu, LeftReleaseSelectsTabZeroThenShowsAndFocuses)
{
    struct Case
    {
        int tabBefore;
        bool visibleBefore;
        Calls expected;
    };
    // At tab 0 the tab call is left out, so the tab is only journaled when it changes; a window
    // that is already visible is still shown and focused again.
    const std::vector<Case> cases = {
        { 0, false, { "window: show", "window: focus" } },
        { 3, false, { "window: tab 0", "window: show", "window: focus" } },
        { 2, true, { "window: tab 0", "window: show", "window: focus" } },
    };
    for (const Case &c : cases) {
        Started h;
        if (c.visibleBefore)
            h.fake.window.show();
        h.fake.window.selectTab(c.tabBefore);
        // Clearing the journal after the setup keeps the setup's own show and tab calls out of the
        // comparison.
        h.fake.journal.clear();
        h.fake.icon.leftClick();
        EXPECT_EQ(h.shellCalls(), c.expected) << "tab " << c.tabBefore;
        EXPECT_TRUE(h.fake.window.visible);
        EXPECT_EQ(h.app->main.selectedTab(), 0);
    }
}

TEST(IconMenu, DoubleClickShowsTheWindowTwice)
{
    Started h;
    // Message 515 between two left releases adds nothing: each release gives its own
    // show-and-focus pair.
    h.fake.icon.mouse(kLeftButtonUp);
    h.fake.icon.mouse(515);
    h.fake.icon.mouse(kLeftButtonUp);
    EXPECT_EQ(h.shellCalls(), (Calls { "window: show", "window: focus", "window: show", "window: focus" }));
}

TEST(IconMenu, OtherMouseMessagesDoNothing)
{
    Started h;
    // None of these messages, kMouseMove included, leaves a shell call or shows the window.
    for (int message : { kMouseMove, 513, 515, 516, 518, 519, 520, 521 })
        h.fake.icon.mouse(message);
    EXPECT_TRUE(h.shellCalls().empty());
    EXPECT_FALSE(h.fake.window.visible);
}

TEST(IconMenu, RightReleaseOpensTheMenuAndRunsTheChoiceBeforeReturning)
{
    Started h;
    h.fake.icon.choose(MenuItem::mnuOptions);
    // The popup comes first, and the Options command has run before choose returns: show and
    // focus, then a second focus with no tab call, since the tab is already 0.
    EXPECT_EQ(h.shellCalls(), (Calls { "icon: popup", "window: show", "window: focus", "window: focus" }));
}

TEST(IconMenu, OptionsFromTheMenuShowsFocusesSelectsTabZeroAndFocusesAgain)
{
    Started h;
    // Starting at tab 4 makes the tab call visible: Options shows and focuses, then selects tab 0
    // and focuses again, in that order.
    h.fake.window.selectTab(4);
    h.fake.journal.clear();
    h.fake.icon.choose(MenuItem::mnuOptions);
    EXPECT_EQ(
        h.shellCalls(), (Calls { "icon: popup", "window: show", "window: focus", "window: tab 0", "window: focus" }));
}

TEST(IconMenu, AboutFromTheMenuShowsTheWindowThenHidesItForTheAboutWindow)
{
    Started h;
    h.fake.icon.choose(MenuItem::mnuAbout);
    // About passes through the options window at tab 5 before hiding it, and the about window is
    // created, put on top and shown only after that hide.
    EXPECT_EQ(h.shellCalls(),
        (Calls { "icon: popup", "window: show", "window: focus", "window: tab 5", "window: hide", "about: create",
            "about: onTop 1", "about: show" }));
    EXPECT_FALSE(h.fake.window.visible);
    EXPECT_TRUE(h.fake.about.visible);
    EXPECT_TRUE(h.fake.about.onTop);
}

TEST(IconMenu, ShowAndHideAssistantSetTheOption)
{
    Started h;
    h.fake.icon.choose(MenuItem::mnuShowAssistant);
    // Each command updates both the options model and the window's check box, so the two agree
    // after every step.
    EXPECT_EQ(h.app->options.value(Control::chkShowAssistant), 1);
    EXPECT_EQ(h.fake.window.at(Control::chkShowAssistant).value, 1);
    h.fake.icon.choose(MenuItem::mnuHideAssistant);
    EXPECT_EQ(h.app->options.value(Control::chkShowAssistant), 0);
    EXPECT_EQ(h.fake.window.at(Control::chkShowAssistant).value, 0);
}

TEST(IconMenu, SpeakTimeFromTheMenuSpeaksWhateverTheMinute)
{
    Started h;
    // At second 42 of minute 17 the time is still spoken; spoken and written texts are the same
    // string.
    h.fake.clock.set(2026, 12, 12, 10, 17, 42);
    h.fake.icon.choose(MenuItem::mnuSpeakTime);
    // The system's time format (the fake's is 24-hour with seconds), and no balloon text of its own.
    EXPECT_EQ(h.fake.journal.matching("agent: speak"),
        Calls { "agent: speak CharId \\map=\"Time now is 10:17:42\"=\"Time now is 10:17:42\"\\" });
}

TEST(IconMenu, ExitFromTheMenuSavesOnceRemovesTheIconAndEnds)
{
    Started h;
    h.fake.icon.choose(MenuItem::mnuExit);
    EXPECT_TRUE(h.app->ended());
    EXPECT_FALSE(h.fake.icon.present);
    EXPECT_TRUE(h.fake.profileSaved());
    // Nothing is handled after the end.
    h.fake.emptyProfile();
    h.fake.icon.leftClick();
    h.fake.window.close();
    EXPECT_FALSE(h.fake.window.visible);
    EXPECT_FALSE(h.fake.profileSaved());
}
