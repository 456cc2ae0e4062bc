#include "shell/Wait.h"

#include "shell/Ombrel.h"

namespace ombrel {

void Wait(Ombrel &app, std::int16_t minutes, std::int16_t seconds)
{
    Clock &clock = app.platform.clock;
    const std::int64_t deadline = clock.nowMs() / 1000 + minutes * 60 + seconds;
    app.trace(LogCategory::Tick, "wait " + std::to_string(minutes * 60 + seconds) + " s");
    // Blocks between events instead of polling: the deadline is still read in whole seconds.
    while (!app.ended() && clock.nowMs() / 1000 < deadline)
        app.platform.events.runUntil(deadline * 1000);
    if (app.ended())
        throw ProgramEnded {};
}

} // namespace ombrel
