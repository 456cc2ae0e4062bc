// The hourly time when a tick comes late: a full hour that a held second or a late timer let pass is said late,
// one passed in a long jump is not, and one seen again after the clock was set back is said once.
#include "FakePlatform.h"
#include "helpers/ClockText.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

std::int64_t ms(int hour, int minute, int second, int millisecond = 0)
{
    FakeClock clock;
    clock.set(2026, 12, 12, hour, minute, second, millisecond);
    return clock.nowMs();
}

// Past the greetings, the hour checked, ticks on whole seconds from 10:58:0; records what is said and when.
class HourlyRun
{
public:
    HourlyRun()
    {
        fake.agent.loaded[modAssistant::kCharId] = "Pebble.ACS";
        app.options.setValue(Control::chkShowAssistant, 1);
        app.options.setValue(Control::chkBallonEffect, 1);
        fake.clock.setMs(ms(10, 58, 0));
        app.options.setValue(Control::chkSpeakTime, 1);
        app.tickCount.longTimerTime = 1;
        fake.ticks.setInterval(1000);
        fake.ticks.setEnabled(true);
        fake.journal.onAdd = [this](const std::string &entry) {
            if (entry.rfind("agent: speak", 0) == 0)
                said.push_back(entry.substr(entry.find("\\map=")) + " at " + clockText(fake.clock.localNow()));
        };
    }
    ~HourlyRun() { fake.journal.onAdd = nullptr; }
    HourlyRun(const HourlyRun &) = delete;
    HourlyRun &operator=(const HourlyRun &) = delete;

    // At that moment the GUI thread is held for heldMs: the tick due meanwhile comes when it is free again.
    void hold(int hour, int minute, int second, int millisecond, std::int64_t heldMs)
    {
        fake.events.at(ms(hour, minute, second, millisecond), [this, heldMs] { fake.clock.advanceMs(heldMs); });
    }
    // At that moment the clock is set to another time (or the machine wakes there); the next tick comes a
    // second later.
    void jump(int hour, int minute, int second, int toHour, int toMinute, int toSecond)
    {
        fake.events.at(ms(hour, minute, second), [this, toHour, toMinute, toSecond] {
            fake.clock.setMs(ms(toHour, toMinute, toSecond));
            fake.ticks.setEnabled(false);
            fake.ticks.setEnabled(true);
        });
    }
    // Runs to 11:1:0, and three seconds beyond when the clock jumped past it.
    void run()
    {
        fake.events.runUntil(ms(11, 1, 0));
        fake.events.advance(3000);
    }

    AppHarness harness;
    FakePlatform &fake = harness.fake;
    Ombrel &app = *harness.app;
    std::vector<std::string> said;
};

std::string hour(int h)
{
    const std::string digits = std::to_string(h);
    return "\\map=\"Time now is " + digits + "hundread hours\"=\"Time now is " + digits + "00 hours\"\\";
}

} // namespace

TEST(HourlyTime, SaysEachFullHourOnceHoweverTheTickFalls)
{
    struct Case
    {
        const char *name;
        std::function<void(HourlyRun &)> disturb;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        { "on time", [](HourlyRun &) {}, { hour(11) + " at 11:0:0" } },
        { "held second", [](HourlyRun &t) { t.hold(10, 59, 59, 500, 1600); }, { hour(11) + " at 11:0:1" } },
        { "a minute late", [](HourlyRun &t) { t.hold(10, 59, 30, 500, 60000); }, { hour(11) + " at 11:0:30" } },
        { "sixty-one seconds let pass", [](HourlyRun &t) { t.hold(10, 59, 30, 500, 62000); }, {} },
        { "hours asleep", [](HourlyRun &t) { t.jump(10, 59, 30, 13, 30, 0); }, {} },
        { "hours asleep, waking on the hour", [](HourlyRun &t) { t.jump(10, 59, 30, 12, 59, 59); },
            { hour(13) + " at 13:0:0" } },
        { "clock set back over the hour", [](HourlyRun &t) { t.jump(11, 0, 5, 10, 59, 50); },
            { hour(11) + " at 11:0:0" } },
        { "clock set back over the late hour",
            [](HourlyRun &t) {
                t.hold(10, 59, 59, 500, 1600);
                t.jump(11, 0, 5, 10, 59, 50);
            },
            { hour(11) + " at 11:0:1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HourlyRun run;
        c.disturb(run);

        run.run();

        EXPECT_EQ(run.said, c.said);
    }
}

// Unchecked while the hour passes and checked again within the minute: that hour was not the duty's.
TEST(HourlyTime, AnHourPassedWhileUncheckedIsNotSaidLate)
{
    HourlyRun run;
    OptionsState &options = run.app.options;
    run.fake.events.at(ms(10, 59, 50), [&] { options.setValue(Control::chkSpeakTime, 0); });
    run.fake.events.at(ms(11, 0, 10, 500), [&] { options.setValue(Control::chkSpeakTime, 1); });

    run.run();

    EXPECT_TRUE(run.said.empty());
}
