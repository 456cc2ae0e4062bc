// How long a tick takes with the alarm armed, on the fake platform: the check formats the clock
// twice per tick and compares texts.
#include "FakePlatform.h"

#include <chrono>
#include <cstdio>

using namespace ombrel;
using namespace ombrel::test;

int main()
{
    constexpr int kTicks = 200000;
    for (const bool armed : { false, true }) {
        AppHarness h;
        Ombrel &app = *h.app;
        app.tickCount.longTimerTime = 1;
        if (armed) {
            // An alarm that never comes during the run: the check runs on every tick and finds nothing.
            app.options.setText(Control::txtTimer, "3:0:0");
            app.settings.ApplyingSettings = true;
            app.options.setValue(Control::chkEnableTimer, 1);
            app.settings.ApplyingSettings = false;
        }
        h.fake.ticks.setInterval(1000);
        h.fake.ticks.setEnabled(true);
        const auto start = std::chrono::steady_clock::now();
        h.fake.events.advance(static_cast<std::int64_t>(kTicks) * 1000);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-8s %d ticks in %.3f s: %.2f us per tick\n", armed ? "armed" : "released",
            app.tickCount.longTimerTime - 1, seconds, seconds * 1e6 / (app.tickCount.longTimerTime - 1));
    }
    return 0;
}
