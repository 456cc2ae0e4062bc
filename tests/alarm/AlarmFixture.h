#pragma once

#include "FakePlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ombrel::test {

// An application past its start (one tick counted), with a shown character whose balloon is on,
// and a tick timer running on whole seconds. Times are of the fake clock's day, 2026-12-12.
class AlarmTest : public ::testing::Test
{
public:
    // The speech request for a sentence and its balloon.
    static std::string markup(const std::string &spoken, const std::string &balloon)
    {
        return "speak CharId \\map=\"" + spoken + "\"=\"" + balloon + "\"\\";
    }
    static Control timerOption(int index)
    {
        return static_cast<Control>(static_cast<int>(Control::optTimerOption0) + index);
    }

protected:
    void SetUp() override
    {
        fake.agent.loaded[modAssistant::kCharId] = "Pebble.ACS";
        app.options.setValue(Control::chkShowAssistant, 1);
        app.options.setValue(Control::chkBallonEffect, 1);
        app.main.longTimerTime = 1;
        fake.timer.setInterval(1000);
        clockAt(10, 0, 0);
        forget();
    }

    // Milliseconds of that time of the test's day.
    static std::int64_t ms(int hour, int minute, int second, int millisecond = 0)
    {
        FakeClock clock;
        clock.set(2026, 12, 12, hour, minute, second, millisecond);
        return clock.nowMs();
    }
    // Moves the clock there; the next tick comes one second later.
    void clockAt(int hour, int minute, int second, int millisecond = 0)
    {
        fake.clock.setMs(ms(hour, minute, second, millisecond));
        fake.timer.setEnabled(false);
        fake.timer.setEnabled(true);
    }
    void runTo(int hour, int minute, int second, int millisecond = 0)
    {
        fake.events.runUntil(ms(hour, minute, second, millisecond));
    }
    // Runs event at that moment, inside whatever wait is running then.
    void atTime(int hour, int minute, int second, int millisecond, std::function<void()> event)
    {
        fake.events.at(ms(hour, minute, second, millisecond), std::move(event));
    }
    void forget()
    {
        fake.journal.clear();
        fake.agent.calls.clear();
        fake.log.lines.clear();
    }

    // The user types a time and presses the toggle.
    void arm(const std::string &text, int action = 0)
    {
        fake.window.clickValue(timerOption(action), 1);
        fake.window.type(Control::txtTimer, text);
        fake.window.clickValue(Control::chkEnableTimer, 1);
    }

    std::vector<std::string> speeches() const { return fake.agent.callsOf("speak"); }
    std::size_t saves() const { return fake.log.matching("settings action Save Setting").size(); }
    int toggle() const { return app.options.value(Control::chkEnableTimer); }
    ControlState &control(Control which) { return fake.window.at(which); }
    // Where an entry starting with prefix stands in the journal; -1 when it is not there.
    long journalIndex(const std::string &prefix) const
    {
        const auto &entries = fake.journal.entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].rfind(prefix, 0) == 0)
                return static_cast<long>(i);
        }
        return -1;
    }

    AppHarness harness;
    FakePlatform &fake = harness.fake;
    Ombrel &app = *harness.app;
};

} // namespace ombrel::test
