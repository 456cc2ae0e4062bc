// Prints the cost of one tick with every duty switched on, on the fake platform.
#include "FakePlatform.h"

#include <chrono>
#include <cstdio>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// A log that is off for every category and drops every write, so the tick is timed without log
// output.
class QuietLog final : public Log
{
public:
    bool enabled(LogCategory) const override { return false; }
    void write(LogCategory, const std::string &) override { }
};

} // namespace

int main()
{
    FakePlatform fake;
    QuietLog log;
    Platform p = fake.platform;
    // Takes every port from the fake except the log, which is swapped for the quiet one; the order
    // follows Platform's members.
    Platform quiet { p.clock, p.events, p.ticks, p.agent, p.icon, p.window, p.about, p.dialogs, p.desktop, p.files,
        p.disk, p.drive, p.processes, p.system, p.autostart, p.locale, log };
    fake.agent.loadableFiles = { "Pebble.ACS" };
    // A loaded character and a video disc give the character and drive duties work on each tick.
    fake.agent.loaded["CharId"] = "Pebble.ACS";
    fake.drive.disc = FakeDrive::Disc::Video;
    Ombrel app(quiet);
    for (Control box : { Control::chkSpeakTime, Control::chkEnableTimer, Control::chkShowAssistant,
             Control::chkEjectCDAfterClose, Control::chkCloseAfterEjection })
        app.options.setValue(box, 1);
    fake.ticks.setInterval(1000);

    constexpr int kTicks = 200000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTicks; ++i) {
        // One fake second per tick matches the 1000 ms interval; clearing the recorded agent calls
        // keeps the list from growing over 200000 ticks.
        fake.clock.advanceMs(1000);
        fake.agent.calls.clear();
        app.main.TimerTick();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Average per tick: total seconds times 1e6, divided by the tick count.
    std::printf("TimerTick with all duties on (fake platform): %.2f us per tick over %d ticks (goal < 50 us)\n",
        seconds * 1e6 / kTicks, kTicks);
    return 0;
}
