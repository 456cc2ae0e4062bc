// The warning and the alarm when a tick comes late: a held second or a late timer is caught up, once and in
// order; a long jump of the clock carries nothing out; a clock set back does nothing twice.
#include "AlarmFixture.h"
#include "helpers/ClockText.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class CatchUp : public AlarmTest
{
public:
    // At that moment the GUI thread is held for heldMs: the tick due meanwhile comes when it is free again.
    void hold(int hour, int minute, int second, int millisecond, std::int64_t heldMs)
    {
        atTime(hour, minute, second, millisecond, [this, heldMs] { fake.clock.advanceMs(heldMs); });
    }
    // At that moment the clock is set to another time (or the machine wakes there); the next tick comes a
    // second later.
    void jump(int hour, int minute, int second, int toHour, int toMinute, int toSecond)
    {
        atTime(hour, minute, second, 0, [this, toHour, toMinute, toSecond] {
            fake.clock.setMs(ms(toHour, toMinute, toSecond));
            fake.ticks.setEnabled(false);
            fake.ticks.setEnabled(true);
        });
    }

protected:
    // Records the warning's notice, its withdrawal and the application's start, with the clock's time of each.
    void record()
    {
        m_seen.clear();
        fake.journal.onAdd = [this](const std::string &entry) {
            const std::string at = " at " + clockText(fake.clock.localNow());
            if (entry.rfind("notice: show", 0) == 0)
                m_seen.push_back("warned" + at);
            else if (entry == "notice: withdraw")
                m_seen.push_back("withdrawn" + at);
            else if (entry.rfind("desktop: ", 0) == 0)
                m_seen.push_back("opened" + at);
        };
    }

    std::vector<std::string> m_seen;
};

struct Case
{
    const char *name;
    std::function<void(CatchUp &)> disturb;
    std::vector<std::string> seen;
    // The toggle at the end: 1 when the alarm is still armed for the next day.
    int armed;
};

} // namespace

// The alarm at 10:1:0 opens the application, armed at 9:58:0; its warning is due at 10:0:0.
TEST_F(CatchUp, TheWarningAndTheAlarmSurviveALateTickAndNoJumpDoesThemTwice)
{
    const std::vector<Case> cases = {
        { "on time", [](CatchUp &) {}, { "warned at 10:0:0", "withdrawn at 10:1:0", "opened at 10:1:0" }, 0 },
        { "held second at the warning", [](CatchUp &t) { t.hold(9, 59, 59, 500, 1600); },
            { "warned at 10:0:1", "withdrawn at 10:1:0", "opened at 10:1:0" }, 0 },
        { "held second at the alarm", [](CatchUp &t) { t.hold(10, 0, 59, 500, 1600); },
            { "warned at 10:0:0", "withdrawn at 10:1:1", "opened at 10:1:1" }, 0 },
        { "a minute late over the warning", [](CatchUp &t) { t.hold(9, 59, 30, 500, 60000); },
            { "warned at 10:0:30", "withdrawn at 10:1:0", "opened at 10:1:0" }, 0 },
        { "a minute late over the alarm", [](CatchUp &t) { t.hold(10, 0, 30, 500, 60000); },
            { "warned at 10:0:0", "withdrawn at 10:1:30", "opened at 10:1:30" }, 0 },
        { "sixty seconds let pass, the longest caught up", [](CatchUp &t) { t.hold(10, 0, 30, 500, 61000); },
            { "warned at 10:0:0", "withdrawn at 10:1:31", "opened at 10:1:31" }, 0 },
        { "sixty-one seconds let pass: not carried out", [](CatchUp &t) { t.hold(10, 0, 30, 500, 62000); },
            { "warned at 10:0:0", "withdrawn at 10:1:32" }, 1 },
        { "hours asleep over both", [](CatchUp &t) { t.jump(9, 59, 30, 13, 0, 0); }, {}, 1 },
        { "hours asleep after the warning", [](CatchUp &t) { t.jump(10, 0, 30, 13, 0, 0); },
            { "warned at 10:0:0", "withdrawn at 13:0:1" }, 1 },
        { "asleep three minutes, waking on the alarm's second", [](CatchUp &t) { t.jump(9, 58, 10, 10, 0, 59); }, {},
            1 },
        { "asleep two minutes, waking before the alarm: warned late", [](CatchUp &t) { t.jump(9, 58, 10, 10, 0, 29); },
            { "warned at 10:0:30", "withdrawn at 10:1:0", "opened at 10:1:0" }, 0 },
        { "clock set back over the warning", [](CatchUp &t) { t.jump(10, 0, 5, 9, 59, 50); },
            { "warned at 10:0:0", "withdrawn at 10:1:0", "opened at 10:1:0" }, 0 },
        { "clock set back over the alarm", [](CatchUp &t) { t.jump(10, 1, 5, 10, 0, 50); },
            { "warned at 10:0:0", "withdrawn at 10:1:0", "opened at 10:1:0" }, 0 },
        { "clock set back over the held warning",
            [](CatchUp &t) {
                t.hold(9, 59, 59, 500, 1600);
                t.jump(10, 0, 5, 9, 59, 50);
            },
            { "warned at 10:0:1", "withdrawn at 10:1:0", "opened at 10:1:0" }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clockAt(9, 58, 0);
        arm("10:01:00", 2);
        record();
        c.disturb(*this);

        runTo(10, 3, 0);
        fake.events.advance(3000);

        EXPECT_EQ(m_seen, c.seen);
        EXPECT_EQ(toggle(), c.armed);
        fake.journal.onAdd = nullptr;
        fake.window.clickValue(Control::chkEnableTimer, 0);
    }
}

// Each warning and action is said once, the warning first, however late.
TEST_F(CatchUp, ALateWarningIsSaidOnceBeforeItsAlarm)
{
    app.options.setValue(Control::chkSpeakTime, 0);
    clockAt(9, 58, 0);
    arm("10:01:00", 0);
    hold(9, 59, 30, 500, 60000);
    forget();

    runTo(10, 1, 10);

    EXPECT_EQ(speeches(),
        (std::vector<std::string> { markup("One minute before shut down", "One minute before shutdown"),
            markup("Shutting down your system now.", "Shutting down your system now.") }));
    EXPECT_EQ(fake.system.calls, std::vector<std::string> { "shutdown" });
}

// A warning caught up with the character hidden waits a second for its words; the alarm's second falls in that
// wait, and the action comes once.
TEST_F(CatchUp, AnAlarmDueWhileTheLateWarningIsSaidComesOnce)
{
    app.options.setValue(Control::chkSpeakTime, 0);
    clockAt(9, 58, 0);
    arm("10:01:00", 2);
    app.options.setValue(Control::chkShowAssistant, 0);
    // The tick of 10:0:59 sees the warning due 59 s ago.
    hold(9, 59, 58, 500, 60500);
    forget();

    runTo(10, 1, 10);

    EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { "text editor" });
    EXPECT_EQ(fake.journal.matching("notice: show").size(), 1u);
}
