/*
 * Tests how the options window, its tray icon and the About window answer the user, by driving the
 * fake platform and comparing the journal of their calls. Started clears the start-up calls and
 * empties the profile, so each test sees only its own calls and saves. The Help tests check which
 * help file the desktop is asked to open, and the message shown when nothing can show it.
 */
#include "ShellHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::test;

TEST(Window, StartHidesTheWindowOnItsFirstTabAndAddsTheIcon)
{
    AppHarness h;
    h.app->start();
    // AppHarness has no shellCalls and keeps the start-up journal, so window and icon entries are
    // picked out here by hand.
    Calls calls;
    for (const std::string &entry : h.fake.journal.entries) {
        if (entry.rfind("window: ", 0) == 0 || entry.rfind("icon: ", 0) == 0)
            calls.push_back(entry);
    }
    EXPECT_EQ(calls, (Calls { "window: hide", "icon: add" }));
    EXPECT_FALSE(h.fake.window.visible);
    EXPECT_EQ(h.fake.window.tab, 0);
    // The first showing opens on that tab, without switching tabs.
    h.fake.journal.clear();
    // The window is already on tab 0, so showing it from the icon journals no tab call.
    h.fake.icon.leftClick();
    EXPECT_EQ(h.fake.journal.matching("window: tab"), Calls {});
    EXPECT_EQ(h.fake.window.tab, 0);
    EXPECT_TRUE(h.fake.window.visible);
}

TEST(Window, CloseBoxSavesHidesAndKeepsEverythingElse)
{
    // The profile starts empty, so profileSaved() tells whether closing saved it.
    Started h;
    h.fake.window.show();
    h.fake.journal.clear();
    // Closing hides the window and nothing more: the application keeps running and the icon stays.
    h.fake.window.close();
    EXPECT_TRUE(h.fake.profileSaved());
    EXPECT_EQ(h.shellCalls(), (Calls { "window: hide" }));
    EXPECT_FALSE(h.app->ended());
    EXPECT_TRUE(h.fake.icon.present);
}

TEST(Window, HideButtonAddsTheIconAgainThenHides)
{
    Started h;
    h.fake.window.show();
    h.fake.journal.clear();
    // The icon is added again before the hide, although start already added it.
    h.fake.window.click(Control::cmdHide);
    EXPECT_EQ(h.shellCalls(), (Calls { "icon: add", "window: hide" }));
    EXPECT_TRUE(h.fake.icon.present);
}

TEST(Window, ExitButtonSavesOnceRemovesTheIconAndEnds)
{
    Started h;
    // Exit needs no earlier show; removing the icon is its only shell call, and the application
    // ends.
    h.fake.window.click(Control::cmdExit);
    EXPECT_TRUE(h.app->ended());
    EXPECT_FALSE(h.fake.icon.present);
    EXPECT_TRUE(h.fake.profileSaved());
    EXPECT_EQ(h.shellCalls(), (Calls { "icon: remove" }));
}

TEST(Window, SelectingTheAboutTabHidesTheWindowAndOpensTheAboutWindowOnTop)
{
    Started h;
    h.fake.window.show();
    h.fake.journal.clear();
    // Tab 5 opens About: the options window hides before the About window is created and put on
    // top, and the selected tab stays 5.
    h.fake.window.selectTab(5);
    EXPECT_EQ(h.shellCalls(), (Calls { "window: hide", "about: create", "about: onTop 1", "about: show" }));
    EXPECT_EQ(h.app->main.selectedTab(), 5);
}

TEST(Window, AboutPictureClickDestroysSelectsTabZeroAndShowsWithoutFocus)
{
    Started h;
    h.fake.window.selectTab(5);
    h.fake.journal.clear();
    // Clicking the picture goes back to tab 0, wherever About was opened from, and shows the
    // window without focusing it.
    h.fake.about.clickPicture();
    EXPECT_EQ(h.shellCalls(), (Calls { "about: destroy", "window: tab 0", "window: show" }));
    EXPECT_FALSE(h.fake.about.created);
    EXPECT_TRUE(h.fake.window.visible);
}

// From the keyboard the About window goes back to the page the user came from, and the keyboard goes back
// to the options window.
TEST(Window, AboutClosedFromTheKeyboardReturnsToThePageItCameFromWithTheFocus)
{
    // Each of tabs 0 to 4 is tried as the page before About; the close key returns to it and gives
    // the window the focus.
    for (int from = 0; from <= 4; ++from) {
        SCOPED_TRACE(from);
        Started h;
        h.fake.window.show();
        h.fake.window.selectTab(from);
        h.fake.window.selectTab(5);
        h.fake.journal.clear();
        h.fake.about.pressCloseKey();
        EXPECT_EQ(h.shellCalls(),
            (Calls { "about: destroy", "window: tab " + std::to_string(from), "window: show", "window: focus" }));
        EXPECT_FALSE(h.fake.about.created);
        EXPECT_TRUE(h.fake.window.visible);
        EXPECT_EQ(h.app->main.selectedTab(), from);
    }
}

// Opened from the popup menu, it goes back to the page the window was on.
TEST(Window, AboutFromTheMenuClosedFromTheKeyboardReturnsToTheWindowsPage)
{
    Started h;
    h.fake.window.show();
    h.fake.window.selectTab(3);
    // The window is hidden on tab 3, and the menu opens About without selecting tab 5, so the
    // close key returns to tab 3.
    h.fake.window.close();
    h.fake.icon.choose(MenuItem::mnuAbout);
    ASSERT_TRUE(h.fake.about.visible);
    h.fake.about.pressCloseKey();
    EXPECT_EQ(h.app->main.selectedTab(), 3);
    EXPECT_EQ(h.fake.window.tab, 3);
    EXPECT_TRUE(h.fake.window.visible);
}

TEST(Window, AboutWindowIsCreatedAnewEachTime)
{
    Started h;
    // The picture click destroyed the first About window, so selecting tab 5 again journals a
    // fresh create rather than only a show.
    h.fake.window.selectTab(5);
    h.fake.about.clickPicture();
    h.fake.journal.clear();
    h.fake.window.selectTab(5);
    EXPECT_EQ(h.shellCalls(), (Calls { "window: hide", "about: create", "about: onTop 1", "about: show" }));
}

TEST(Window, OptionsWindowCanComeBackWhileTheAboutWindowIsOpen)
{
    Started h;
    h.fake.window.selectTab(5);
    // The icon brings the window back on tab 0 while About stays visible.
    h.fake.icon.leftClick();
    EXPECT_TRUE(h.fake.window.visible);
    EXPECT_TRUE(h.fake.about.visible);
    EXPECT_EQ(h.app->main.selectedTab(), 0);
}

TEST(Window, OtherTabsOnlyShowTheirPage)
{
    // Tabs 1 to 4 make no window, About, icon or desktop call.
    for (int tab = 1; tab <= 4; ++tab) {
        Started h;
        h.fake.window.show();
        h.fake.journal.clear();
        h.fake.window.selectTab(tab);
        EXPECT_TRUE(h.shellCalls().empty()) << tab;
        EXPECT_EQ(h.app->main.selectedTab(), tab);
    }
}

TEST(Help, MenuUsesHelpHlpUntilTheButtonPointsItAtTheProgramFolder)
{
    struct Case
    {
        std::string program;
        std::string helpFile;
    };
    // The help file sits in the program's folder; a program at the root gives /Help.hlp.
    const std::vector<Case> cases = {
        { "/usr/bin/ombrel", "/usr/bin/Help.hlp" },
        { "/opt/tools/ombrel", "/opt/tools/Help.hlp" },
        { "/ombrel", "/Help.hlp" },
    };
    for (const Case &c : cases) {
        Started h;
        h.fake.files.program = c.program;
        // Before the button is clicked, the menu asks for HELP.HLP as it stands; afterwards the
        // button and the menu both use the file beside the program.
        h.fake.icon.choose(MenuItem::mnuHelp);
        h.fake.window.click(Control::cmdHelp);
        h.fake.icon.choose(MenuItem::mnuHelp);
        EXPECT_EQ(h.fake.desktop.calls,
            (std::vector<std::string> { "help HELP.HLP", "help " + c.helpFile, "help " + c.helpFile }))
            << c.program;
    }
}

// Without a browser nothing would show at all: a box says so, whether no viewer starts or the one that
// starts finds no way to show the help.
TEST(Help, NoWayToShowHelpIsSaidInAMessage)
{
    // Both cases below expect this same message.
    const std::string box = "dialogs: message Ombrel v1.0: Help cannot be shown: no web browser could open it.";
    {
        Started h;
        // Here the desktop call itself fails, so the box appears straight away.
        h.fake.desktop.fail = true;
        h.fake.journal.clear();
        h.fake.window.click(Control::cmdHelp);
        EXPECT_EQ(h.fake.journal.matching("dialogs: "), Calls { box });
        EXPECT_FALSE(h.app->ended());
    }
    {
        Started h;
        h.fake.icon.choose(MenuItem::mnuHelp);
        EXPECT_TRUE(h.fake.dialogs.messages.empty()) << "the viewer has not answered yet";
        // The menu choice leaves helpUnavailable set; calling it stands for the viewer answering
        // later that it cannot show the help.
        ASSERT_TRUE(h.fake.desktop.helpUnavailable);
        h.fake.journal.clear();
        h.fake.desktop.helpUnavailable();
        EXPECT_EQ(h.fake.journal.matching("dialogs: "), Calls { box });
        EXPECT_FALSE(h.app->ended());
    }
}
