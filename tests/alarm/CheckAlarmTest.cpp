/*
 * Tests of what happens when an armed time comes: the warning a minute before, then the chosen
 * action of shutdown, reboot or opening an application. They check that the toggle is released and
 * saved before the action, that system actions pause for three seconds, and that an alarm fires
 * once. Each test runs the fake event loop to a moment. Checks inside the run use journal watchers
 * or callbacks scheduled with atTime, because the state changes during a pause.
 */
#include "AlarmFixture.h"

#include <utility>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// Indexed by the action: 0 shutdown, 1 reboot, 2 open application.
const std::string kWarnings[] = {
    AlarmTest::markup("One minute before shut down", "One minute before shutdown"),
    AlarmTest::markup("One minute before re boot", "One minute before reboot"),
    AlarmTest::markup("One minute before opening application", "One minute before opening application"),
};
// The action's own sentence, with the same index as kWarnings.
const std::string kActions[] = {
    AlarmTest::markup("Shutting down your system now.", "Shutting down your system now."),
    AlarmTest::markup("Re booting your system now.", "Rebooting your system now."),
    AlarmTest::markup("Opening application now.", "Opening application now."),
};

} // namespace

TEST_F(AlarmTest, WarnsAndActsByTheChosenAction)
{
    // For each action the clock starts at 10:0:0 with the alarm at 10:1:30. The warning then comes
    // at 10:0:30 and the action by 10:1:40.
    for (int action = 0; action < 3; ++action) {
        SCOPED_TRACE(action);
        clockAt(10, 0, 0);
        forget();
        fake.system.calls.clear();
        fake.desktop.calls.clear();
        arm("10:01:30", action);
        runTo(10, 1, 40);

        EXPECT_EQ(speeches(),
            (std::vector<std::string> { markup("Timer is set. at 10:1:30", "Timer is set at : 10:1:30"),
                kWarnings[action], kActions[action] }));
        // Only shutdown and reboot reach the system; opening an application goes to the desktop
        // instead.
        const std::vector<std::vector<std::string>> system = { { "shutdown" }, { "reboot" }, {} };
        EXPECT_EQ(fake.system.calls, system[static_cast<std::size_t>(action)]);
        EXPECT_EQ(
            fake.desktop.calls, action == 2 ? std::vector<std::string> { "text editor" } : std::vector<std::string> {});
        // After firing, the toggle is released.
        EXPECT_EQ(toggle(), 0);
    }
}

TEST_F(AlarmTest, MidnightWarnsAtOneMinuteBefore)
{
    // Armed at 10:0:0 for 0:0:0, so the warning time is 23:59:0 of the previous day. Then the
    // clock moves to 23:58:58.
    arm("00:00:00");
    clockAt(23, 58, 58);
    forget();

    // Half a second before the warning's second, nothing has been said yet.
    runTo(23, 58, 59, 500);
    EXPECT_TRUE(speeches().empty());
    runTo(23, 59, 0, 500);
    EXPECT_EQ(speeches(), std::vector<std::string> { kWarnings[0] });
}

TEST_F(AlarmTest, ReleasesAndSavesBeforeThePausedAction)
{
    clockAt(7, 58, 0);
    arm("8:0:30");
    forget();
    std::vector<std::string> storedAtCall;
    // Records the stored flag at the moment of the action's words and at the moment of the
    // shutdown call. This proves the release is saved before either one.
    fake.journal.onAdd = [&](const std::string &entry) {
        if (entry == "agent: " + kActions[0] || entry == "system: shutdown")
            storedAtCall.push_back(entry + " with the alarm stored as " + stored("Enable&Disable").value_or("?"));
    };
    // Checks the warning time 7:59:30 from both sides, half a second apart.
    atTime(7, 59, 29, 500, [&] { EXPECT_TRUE(speeches().empty()); });
    atTime(7, 59, 30, 500, [&] { EXPECT_EQ(speeches(), std::vector<std::string> { kWarnings[0] }); });
    // Even before the three-second pause ends, the toggle is already released.
    atTime(8, 0, 32, 950, [&] { EXPECT_EQ(toggle(), 0) << "released before the pause"; });

    runTo(8, 0, 35);

    EXPECT_EQ(fake.system.calls, std::vector<std::string> { "shutdown" });
    // The shutdown asks no question.
    EXPECT_TRUE(fake.dialogs.questions.empty());
    EXPECT_EQ(storedAtCall,
        (std::vector<std::string> {
            "agent: " + kActions[0] + " with the alarm stored as 0", "system: shutdown with the alarm stored as 0" }));
    EXPECT_EQ(stored("TimerTime"), "8:0:30");
}

TEST_F(AlarmTest, ShutdownAndRebootComeThreeSecondsAfterTheAlarm)
{
    for (int action = 0; action < 2; ++action) {
        SCOPED_TRACE(action);
        clockAt(8, 0, 0);
        fake.system.calls.clear();
        arm("8:0:10", action);
        // For an alarm at 8:0:10, the system call is not made at 8:0:12.9 but has been made by
        // 8:0:13.1.
        atTime(8, 0, 12, 900, [&] { EXPECT_TRUE(fake.system.calls.empty()) << "too early"; });
        atTime(8, 0, 13, 100, [&] { EXPECT_EQ(fake.system.calls.size(), 1u) << "the pause is three seconds"; });

        runTo(8, 0, 20);

        EXPECT_EQ(fake.system.calls, std::vector<std::string> { action == 0 ? "shutdown" : "reboot" });
    }
}

TEST_F(AlarmTest, LessThanAMinuteAheadActsWithoutWarning)
{
    // 10:0:40 less a minute is 9:59:40, already past at 10:0:0, so only the action comes. Its
    // stored flag is watched at the desktop call.
    arm("10:00:40", 2);
    forget();
    std::optional<std::string> storedAtOpen;
    fake.journal.onAdd = [&](const std::string &entry) {
        if (entry.rfind("desktop: ", 0) == 0)
            storedAtOpen = stored("Enable&Disable");
    };

    runTo(10, 0, 41);

    EXPECT_EQ(storedAtOpen, "0") << "stored as off before the application opens";
    EXPECT_EQ(speeches(), std::vector<std::string> { kActions[2] });
    EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { "text editor" });
}

TEST_F(AlarmTest, TheActionChosenLastRunsAfterAWarningForAnother)
{
    arm("10:02:00", 0);
    // The action is switched to 2 at 10:1:30, after the shutdown warning of 10:1:0. The alarm then
    // runs the action selected at its own time.
    atTime(10, 1, 30, 0, [&] { fake.window.clickValue(timerOption(2), 1); });
    forget();

    runTo(10, 2, 5);

    EXPECT_EQ(speeches(), (std::vector<std::string> { kWarnings[0], kActions[2] }));
    EXPECT_TRUE(fake.system.calls.empty());
    EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { "text editor" });
}

TEST_F(AlarmTest, AnEmptyApplicationPathIsStillHandedOn)
{
    // An empty path still reaches the desktop, as "open " followed by nothing.
    app.options.setText(Control::txtApplicationPath, "");
    arm("10:00:10", 2);

    runTo(10, 0, 11);

    EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { "open " });
}

// Only the starting path, exactly as given, stands for the desktop's text editor; it is stored unchanged.
TEST_F(AlarmTest, TheStartingApplicationPathOpensTheTextEditor)
{
    struct Case
    {
        std::string path;
        std::string call;
    };
    // Only the exact starting path maps to the text editor. A different case, a trailing space or
    // another folder is opened as given.
    const std::vector<Case> cases = {
        { "c:\\windows\\notepad.exe", "open c:\\windows\\notepad.exe" },
        { "C:\\Windows\\NotePad.exe ", "open C:\\Windows\\NotePad.exe " },
        { "C:\\Windows\\System32\\NotePad.exe", "open C:\\Windows\\System32\\NotePad.exe" },
        { "/usr/bin/gedit", "open /usr/bin/gedit" },
        { "gedit", "open gedit" },
        { "C:\\Windows\\NotePad.exe", "text editor" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        clockAt(10, 0, 0);
        fake.desktop.calls.clear();
        app.options.setText(Control::txtApplicationPath, c.path);
        arm("10:00:10", 2);

        runTo(10, 0, 11);

        EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { c.call });
        EXPECT_EQ(app.options.text(Control::txtApplicationPath), c.path);
    }
    // After every case the profile still holds the starting path.
    EXPECT_EQ(stored("ApplicatonPath"), "C:\\Windows\\NotePad.exe") << "saved as it is";
}

TEST_F(AlarmTest, ReleasedJustBeforeTheTimeNothingHappens)
{
    arm("10:01:00", 0);
    // The toggle is released half a second before the alarm's second.
    atTime(10, 0, 59, 500, [&] { fake.window.clickValue(Control::chkEnableTimer, 0); });
    forget();

    runTo(10, 1, 10);

    EXPECT_TRUE(speeches().empty());
    EXPECT_TRUE(fake.system.calls.empty());
    EXPECT_EQ(stored("Enable&Disable"), "0");
}

TEST_F(AlarmTest, FiresOnceAndNotAgainTheNextDay)
{
    // The reboot fires at 10:0:5. The clock is then set back to 10:0:0 and run past 10:0:5 again,
    // and no second reboot comes because firing released the toggle.
    arm("10:00:05", 1);
    runTo(10, 0, 20);
    ASSERT_EQ(fake.system.calls, std::vector<std::string> { "reboot" });

    clockAt(10, 0, 0);
    runTo(10, 0, 10);

    EXPECT_EQ(fake.system.calls, std::vector<std::string> { "reboot" });
}

// The character is hidden, so refusing a time pauses a second with the toggle still pressed: a tick in
// that second must not fire the alarm that was armed before.
TEST_F(AlarmTest, RefusingATimeDoesNotFireTheEarlierAlarm)
{
    // Arms for 10:1:0, releases, and hides the character. At 10:0:59.6 the toggle is pressed with
    // "abc", and that refusal's one-second pause spans the 10:1:0 tick.
    arm("10:01:00", 2);
    fake.window.clickValue(Control::chkEnableTimer, 0);
    app.options.setValue(Control::chkShowAssistant, 0);
    atTime(10, 0, 59, 600, [&] { arm("abc", 2); });
    forget();

    runTo(10, 1, 5);

    EXPECT_EQ(
        speeches(), std::vector<std::string> { markup("Please Enter a Valid Time", "Please Enter a Valid Time") });
    EXPECT_TRUE(fake.desktop.calls.empty());
    EXPECT_EQ(toggle(), 0);
}

TEST_F(AlarmTest, IdleAnimationEndingOnTheAlarmTickKeepsTheSentence)
{
    runTo(10, 0, 1);
    // The number of ticks until the idle animation stops. The alarm is set that many seconds after
    // 10:0:1 so that the animation ends on the alarm's tick.
    const int ahead = app.assistant.StopAnimationTick - app.tickCount.longTimerTime;
    ASSERT_GT(ahead, 0);
    arm("10:00:" + std::to_string(1 + ahead), 2);
    forget();

    runTo(10, 0, 1 + ahead, 500);

    // The action's sentence is not stopped: the animation's end only stops the animation and plays
    // the rest pose, with no error box.
    const std::vector<std::string> expected = {
        kActions[2],
        "stopAnimation CharId",
        "play CharId RestPose",
    };
    EXPECT_EQ(fake.agent.calls, expected);
    EXPECT_TRUE(fake.dialogs.messages.empty());

    // The user's Stop still silences everything.
    forget();
    // Stop, by contrast, stops the character itself.
    fake.window.click(Control::cmdStop);
    EXPECT_EQ(fake.agent.calls, (std::vector<std::string> { "stop CharId", "play CharId RestPose" }));
}

// The character can no longer speak: the words before the action fail, and their box, answered only twenty
// seconds later, waits for the action instead of the action for it.
TEST_F(AlarmTest, ActionComesBeforeTheBoxOfItsFailedWords)
{
    arm("10:00:05", 2);
    // Hidden, so that no idle animation reports a failure of its own first.
    app.options.setValue(Control::chkShowAssistant, 0);
    // With no character loaded, both showing and speaking fail.
    fake.agent.loaded.clear();
    forget();
    std::int64_t openedAtMs = -1;
    fake.journal.onAdd = [&](const std::string &entry) {
        if (entry == "desktop: text editor")
            openedAtMs = fake.clock.nowMs();
    };
    bool first = true;
    // The first box stays open for twenty seconds of the fake clock, standing for a late answer.
    fake.dialogs.whileOpen = [&] {
        if (std::exchange(first, false))
            fake.events.advance(20000);
    };

    runTo(10, 0, 6);

    // The default application is the desktop's text editor.
    EXPECT_EQ(openedAtMs, ms(10, 0, 5));
    EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { "text editor" });
    // The failed sentence leaves the character's option checked; the idle animation reports its own failures.
    const std::vector<std::string> shown = fake.dialogs.messageTexts();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 2),
        (std::vector<std::string> { "Error in Show or Hide Assistant", "Error in Speak" }));
}
