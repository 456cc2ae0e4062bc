#pragma once

#include "FakePlatform.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::test {

// An application past its start (one tick counted) whose settings are loaded from a fresh profile, with a
// shown character whose balloon is on, and ticks coming on whole seconds. Times are of the fake
// clock's day, 2026-12-12.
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
        app.options.addComboItem("Pebble");
        fake.agent.loadableFiles.insert("Pebble.ACS");
        app.settings.SettingsAction("Load Setting");
        ASSERT_EQ(stored("Enable&Disable"), "0");
        fake.agent.loaded[modAssistant::kCharId] = "Pebble.ACS";
        app.options.setValue(Control::chkShowAssistant, 1);
        app.options.setValue(Control::chkBallonEffect, 1);
        app.tickCount.longTimerTime = 1;
        fake.ticks.setInterval(1000);
        clockAt(10, 0, 0);
        forget();
    }
    // A test's watcher refers to its locals, gone by now.
    void TearDown() override { fake.journal.onAdd = nullptr; }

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
        fake.ticks.setEnabled(false);
        fake.ticks.setEnabled(true);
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
        fake.dialogs.messages.clear();
    }

    // The user types a time and presses the toggle.
    void arm(const std::string &text, int action = 0)
    {
        fake.window.clickValue(timerOption(action), 1);
        fake.window.type(Control::txtTimer, text);
        fake.window.clickValue(Control::chkEnableTimer, 1);
    }

    std::vector<std::string> speeches() const { return fake.agent.callsOf("speak"); }
    // A value of the profile's "Timer" section as it is stored now.
    std::optional<std::string> stored(const std::string &key) const { return fake.profileValue("Timer", key); }
    std::string profileText() const
    {
        std::ifstream file(fake.profilePath());
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    int toggle() const { return app.options.value(Control::chkEnableTimer); }
    ControlState &control(Control which) { return fake.window.at(which); }

    AppHarness harness;
    FakePlatform &fake = harness.fake;
    Ombrel &app = *harness.app;
};

} // namespace ombrel::test
