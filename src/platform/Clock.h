#pragma once

#include "platform/Types.h"

#include <cstdint>

namespace ombrel {

// The wall clock.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since the epoch (UTC); whole seconds are nowMs() / 1000.
    virtual std::int64_t nowMs() const = 0;
    // The same moment as the local calendar and clock show it.
    virtual LocalDateTime localNow() const = 0;
};

} // namespace ombrel
