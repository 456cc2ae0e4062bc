#pragma once

#include <cstdint>

namespace ombrel {

// The heartbeat's count: raised by the window's tick handling, read by every module that counts ticks.
struct TickCount
{
    // Ticks handled since start; never reset. 0 while the start is still under way.
    std::int32_t longTimerTime = 0;
};

} // namespace ombrel
