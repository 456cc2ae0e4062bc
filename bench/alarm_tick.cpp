// How long a tick takes with the alarm armed and the hour said, on the fake platform: the checks format the
// clock and compare texts, and look at how far the clock moved since the last tick for what a held or late
// tick let pass. In the last row the thread is held now and then, so that a second is skipped every two and a
// half and the catch-up looks at each gap.
#include "FakePlatform.h"

#include <chrono>
#include <cstdio>
#include <functional>

using namespace ombrel;
using namespace ombrel::test;

namespace {

struct Run
{
    const char *name;
    bool armed;
    bool hour;
    bool held;
};

} // namespace

int main()
{
    constexpr int kTicks = 200000;
    const Run runs[] = {
        { "released", false, false, false },
        { "armed", true, false, false },
        { "armed+hour", true, true, false },
        { "armed+hour, a second skipped every 2.5 s", true, true, true },
    };
    for (const Run &run : runs) {
        AppHarness h;
        Ombrel &app = *h.app;
        app.tickCount.longTimerTime = 1;
        if (run.armed) {
            // An alarm that never comes during the run: the check runs on every tick and finds nothing.
            app.options.setText(Control::txtTimer, "3:0:0");
            app.settings.ApplyingSettings = true;
            app.options.setValue(Control::chkEnableTimer, 1);
            app.settings.ApplyingSettings = false;
        }
        if (run.hour) {
            // A full hour every 3600 ticks; the rest only look.
            app.options.setValue(Control::chkSpeakTime, 1);
        }
        h.fake.ticks.setInterval(1000);
        h.fake.ticks.setEnabled(true);
        // Each hold schedules the next, so that the fake loop's queue stays short.
        std::function<void()> hold = [&h, &hold] {
            h.fake.clock.advanceMs(1000);
            h.fake.events.at(h.fake.clock.nowMs() + 1500, hold);
        };
        if (run.held)
            h.fake.events.at(h.fake.clock.nowMs() + 500, hold);
        const auto start = std::chrono::steady_clock::now();
        h.fake.events.advance(static_cast<std::int64_t>(kTicks) * 1000);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int ticks = app.tickCount.longTimerTime - 1;
        std::printf("%-44s %d ticks in %.3f s: %.2f us per tick\n", run.name, ticks, seconds, seconds * 1e6 / ticks);
    }
    return 0;
}
