/*
 * Follows the program's life against FakePlatform: the order of the start, closing the window, the
 * three ways to exit, a second start, the end of a session, and notices that arrive after the end.
 * Each test builds an AppHarness, calls start, and reads back the fake's journal, profile, icon,
 * window and tick timer. Order is checked in two ways: position, which finds the first journal
 * entry with a given prefix, and journal.onAdd hooks that sample the profile at the moment a given
 * entry is written. The fake event loop's advance lets fake time pass, running the ticks and any
 * callbacks scheduled with at.
 */
#include "FakePlatform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// The position of the first journal entry that starts with prefix, or -1.
long position(const Journal &journal, const std::string &prefix)
{
    // rfind with a start index of 0 can only match at index 0, so it tests for a prefix without
    // searching the rest of the entry.
    const auto &entries = journal.entries;
    const auto found = std::find_if(
        entries.begin(), entries.end(), [&](const std::string &entry) { return entry.rfind(prefix, 0) == 0; });
    // The iterator difference is the entry's index; -1 sorts before any real index, so a caller
    // has to check that an entry was found before trusting an order comparison.
    return found == entries.end() ? -1 : static_cast<long>(found - entries.begin());
}

} // namespace

TEST(Lifecycle, StartsHiddenInTheNotificationAreaThenLoadsSettingsThenGreets)
{
    AppHarness h;
    h.app->start();

    const Journal &j = h.fake.journal;
    // Hiding the window, adding the icon, the start-up entry and enabling the ticks must come in
    // that order, and the window is never shown.
    const long hide = position(j, "window: hide");
    const long icon = position(j, "icon: add");
    // The first load writes the start-up entry from the defaults it has just stored.
    const long load = position(j, "startup: ");
    EXPECT_TRUE(h.fake.profileSaved());
    const long ticking = position(j, "ticks: enabled 1");
    ASSERT_GE(hide, 0);
    EXPECT_LT(hide, icon);
    EXPECT_LT(icon, load);
    EXPECT_LT(load, ticking);
    EXPECT_EQ(position(j, "window: show"), -1);
    EXPECT_EQ(h.fake.icon.tip, "Ombrel v1.0");
    // No tick has run by the end of start, even though the timer is enabled.
    EXPECT_EQ(h.app->tickCount.longTimerTime, 0);
    // The first run's defaults greet with the start-up text, which spaces the next tick six seconds out.
    EXPECT_EQ(h.fake.ticks.interval(), 6000);
    EXPECT_TRUE(h.fake.ticks.enabled());
}

TEST(Lifecycle, NoTickBeforeTheGreetingStepEnablesTheTimer)
{
    AppHarness h;
    // 5000 ms before start runs no tick; after start the first tick waits for the 6000 ms interval
    // set by the greeting, so 6000 ms more gives exactly one.
    EXPECT_FALSE(h.fake.ticks.enabled());
    h.fake.events.advance(5000);
    EXPECT_EQ(h.app->tickCount.longTimerTime, 0);
    h.app->start();
    h.fake.events.advance(6000);
    EXPECT_EQ(h.app->tickCount.longTimerTime, 1);
}

TEST(Lifecycle, CloseBoxSavesHidesAndKeepsRunning)
{
    AppHarness h;
    h.app->start();
    h.fake.window.show();
    h.fake.emptyProfile();
    bool savedBeforeHiding = false;
    // The hook runs as each entry is added, so it records whether the profile was already saved at
    // the moment the window is hidden; it is cleared right after the close so later entries do not
    // reach it.
    h.fake.journal.onAdd = [&](const std::string &entry) {
        if (entry == "window: hide")
            savedBeforeHiding = h.fake.profileSaved();
    };

    h.fake.window.close();
    h.fake.journal.onAdd = nullptr;

    EXPECT_TRUE(savedBeforeHiding);
    EXPECT_FALSE(h.fake.window.visible);
    EXPECT_TRUE(h.fake.icon.present);
    EXPECT_FALSE(h.app->ended());
    // Ticks still arrive after the close: 12000 ms gives at least two with the 6000 ms first
    // interval.
    h.fake.events.advance(12000);
    EXPECT_GE(h.app->tickCount.longTimerTime, 2);
}

TEST(Lifecycle, ExitSavesOnceRemovesTheIconAndEnds)
{
    // A signal to end (SIGTERM and the like) ends as Exit does.
    for (const char *way : { "button", "menu", "signal" }) {
        // Each way gets a fresh harness, and SCOPED_TRACE names the way in any failure.
        SCOPED_TRACE(way);
        AppHarness h;
        h.app->start();
        h.fake.emptyProfile();
        bool savedBeforeRemoving = false;
        // For every way, the profile must already be saved when the icon is removed.
        h.fake.journal.onAdd = [&](const std::string &entry) {
            if (entry == "icon: remove")
                savedBeforeRemoving = h.fake.profileSaved();
        };

        if (std::string(way) == "button")
            h.fake.window.click(Control::cmdExit);
        else if (std::string(way) == "menu")
            h.fake.icon.choose(MenuItem::mnuExit);
        else
            h.fake.lifecycle.terminate();
        h.fake.journal.onAdd = nullptr;

        EXPECT_TRUE(savedBeforeRemoving);
        EXPECT_FALSE(h.fake.icon.present);
        EXPECT_TRUE(h.fake.events.quitCalled);
        EXPECT_TRUE(h.app->ended());
        // Nothing is handled after the end.
        h.fake.emptyProfile();
        h.fake.journal.clear();
        h.fake.window.close();
        // The talk text is read before typing, so the check shows that typing after the end leaves
        // the model unchanged, while the cleared journal must stay empty through both the close
        // and the typing.
        const std::string talk = h.app->options.text(Control::txtTalkIt);
        h.fake.window.type(Control::txtTalkIt, "typed after the end");
        EXPECT_FALSE(h.fake.profileSaved());
        EXPECT_TRUE(h.fake.journal.entries.empty());
        EXPECT_EQ(h.app->options.text(Control::txtTalkIt), talk);
    }
}

TEST(Lifecycle, SecondStartShowsTheOptionsWindowAtItsFirstTab)
{
    AppHarness h;
    h.app->start();
    // Leaving the window at tab 3 and closing it makes the second start's effects visible: it must
    // show the window, reset it to tab 0 and focus it, without ending the program.
    h.fake.window.selectTab(3);
    h.fake.window.close();
    ASSERT_FALSE(h.fake.window.visible);
    h.fake.journal.clear();

    h.fake.lifecycle.secondStart();

    EXPECT_TRUE(h.fake.window.visible);
    EXPECT_EQ(h.fake.window.tab, 0);
    // window.calls is the fake window's own list of calls, kept apart from the journal, and it
    // holds plain entries such as "focus".
    const std::vector<std::string> calls = h.fake.window.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "focus"), calls.end());
    EXPECT_FALSE(h.app->ended());
}

TEST(Lifecycle, SessionEndSavesTheSettingsAndLeavesTheProgramRunning)
{
    AppHarness h;
    h.app->start();
    h.fake.window.type(Control::txtStartup, "kept through the session's end");
    h.fake.emptyProfile();

    h.fake.lifecycle.sessionEnds();

    EXPECT_TRUE(h.fake.profileSaved());
    // The text typed after start reaches the profile's StartUp section under TextToSpeak, so the
    // session-end save writes the current model rather than what was loaded.
    EXPECT_EQ(h.fake.profileValue("StartUp", "TextToSpeak"), "kept through the session's end");
    // The session may yet be cancelled: nothing ends until the program is told to.
    EXPECT_TRUE(h.fake.icon.present);
    EXPECT_FALSE(h.app->ended());
    EXPECT_FALSE(h.fake.events.quitCalled);
}

TEST(Lifecycle, TheSystemsWordAfterTheEndIsIgnored)
{
    AppHarness h;
    h.app->start();
    h.fake.lifecycle.terminate();
    ASSERT_TRUE(h.app->ended());
    h.fake.journal.clear();
    h.fake.emptyProfile();

    // After terminate the fake still journals each lifecycle notice, but the program adds nothing:
    // no window, no save, and only the three notices in the journal.
    h.fake.lifecycle.secondStart();
    h.fake.lifecycle.sessionEnds();
    h.fake.lifecycle.terminate();

    EXPECT_FALSE(h.fake.window.visible);
    EXPECT_FALSE(h.fake.profileSaved());
    EXPECT_EQ(h.fake.journal.entries,
        (std::vector<std::string> { "lifecycle: second start", "lifecycle: session end", "lifecycle: terminate" }));
}

TEST(Lifecycle, ExitDuringAWaitEndsTheWaitingHandlerToo)
{
    AppHarness h;
    h.app->start();
    bool outerWentOn = false;
    // The Exit click is scheduled 1500 ms ahead so that it fires while the dispatched handler
    // below is inside its Wait.
    h.fake.events.at(h.fake.clock.nowMs() + 1500, [&] { h.fake.window.click(Control::cmdExit); });

    // Once Exit lands, the Wait returns into an ended program and the rest of the handler must not
    // run, so outerWentOn stays false.
    h.app->dispatch("test", [&] {
        Wait(h.app->context, 0, 3);
        outerWentOn = true;
    });

    EXPECT_FALSE(outerWentOn);
    EXPECT_TRUE(h.app->ended());
    EXPECT_TRUE(h.fake.profileSaved());
}

// A character that cannot load reports it at start, and nobody answers for a long while: the rest of the
// settings are applied, the stored alarm armed, and its action comes at its second.
TEST(Lifecycle, FailureBoxLeftOpenAtStartHoldsUpNeitherTheSettingsNorTheAlarm)
{
    AppHarness h;
    FakePlatform &fake = h.fake;
    // Broken.ACS is listed in the character folder but never made loadable, so loading the
    // character fails at start.
    fake.files.folders[h.app->assistant.characterFolder()] = { "Broken.ACS" };
    std::filesystem::create_directories(fake.files.dataDir);
    // The profile shows the character, enables the timer with option 2, a time and an application
    // path, and switches off the start-up items, so the start has an alarm to arm and an action to
    // run.
    std::ofstream(fake.profilePath()) << "[Assistant]\nRandomAssistants=0\nSoundEffect=0\nAssistant=0\n"
                                         "BallonEffect=1\nSpeakTime=0\nShowAssistant=1\n"
                                         "[Play VCD]\nAutoPlayVCD=0\nHideAfterPlay=1\nEjectCDAfterClose=0\n"
                                         "CloseAfterEjection=0\nOpenDataCD=0\n"
                                         "[StartUp]\nRunAtStartup=0\nTime=0\nData=0\nText=0\nTextToSpeak=Hi\n"
                                         "[Timer]\nOption=2\nTimerTime=10:00:05\nEnable&Disable=1\n"
                                         "ApplicatonPath=/usr/bin/xclock\n";
    // Every box is answered twenty seconds after it opens.
    fake.dialogs.whileOpen = [&] { fake.events.advance(20000); };
    // Stays -1 if the desktop is never asked to open anything.
    std::int64_t openedAtMs = -1;
    bool armedSilentlyBeforeTheFirstBox = false;
    fake.journal.onAdd = [&](const std::string &entry) {
        if (entry.rfind("desktop: open", 0) == 0)
            openedAtMs = fake.clock.nowMs();
        // Sampled when the first message box is journaled, and true only if by then the timer
        // option is on, the timer label shows, ticks are enabled and no tick has run.
        if (entry.rfind("dialogs: message", 0) == 0 && fake.dialogs.messages.size() == 1)
            armedSilentlyBeforeTheFirstBox = h.app->options.value(Control::chkEnableTimer) == 1
                && fake.window.at(Control::lblTimer).visible && fake.ticks.enabled()
                && h.app->tickCount.longTimerTime == 0;
    };
    // The action is expected exactly 5000 ms after the clock reading taken before start, even
    // though each box takes twenty seconds of fake time to be answered.
    const std::int64_t alarmMs = fake.clock.nowMs() + 5000;

    h.app->start();

    EXPECT_TRUE(armedSilentlyBeforeTheFirstBox);
    EXPECT_EQ(openedAtMs, alarmMs);
    EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { "open /usr/bin/xclock" });
    ASSERT_FALSE(fake.dialogs.messages.empty());
    EXPECT_EQ(fake.dialogs.messages.front().text, "Error in Loading Assistant");
    // The words before the action failed too; their box waits for the action.
    const Journal &j = fake.journal;
    EXPECT_LT(position(j, "desktop: open"), position(j, "dialogs: message Ombrel v1.0: Error in Speak"));
    // After the action has run, the stored Enable&Disable is 0, so the alarm is disarmed in the
    // profile once it has fired.
    EXPECT_EQ(fake.profileValue("Timer", "Enable&Disable"), "0");
}
