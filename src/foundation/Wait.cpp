#include "foundation/Wait.h"

#include <string>

namespace ombrel {

void Wait(Context &context, std::int16_t minutes, std::int16_t seconds)
{
    Clock &clock = context.clock();
    const std::int64_t deadline = clock.nowMs() / 1000 + std::int64_t { minutes } * 60 + seconds;
    context.trace(LogCategory::Tick, "wait " + std::to_string(minutes * 60 + seconds) + " s");
    // Blocks between events instead of polling: the deadline is still read in whole seconds.
    while (!context.ended() && clock.nowMs() / 1000 < deadline)
        context.events().runUntil(deadline * 1000);
    if (context.ended())
        throw ProgramEnded {};
}

} // namespace ombrel
