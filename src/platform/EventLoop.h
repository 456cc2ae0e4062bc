#pragma once

#include <cstdint>

namespace ombrel {

// The process's event handling, as far as the logic needs it.
class EventLoop
{
public:
    virtual ~EventLoop() = default;
    // Handles events (ticks, clicks, character events), sleeping while there are none, until the
    // wall clock reaches deadlineMs (epoch milliseconds) or the program is ending. May return early.
    virtual void runUntil(std::int64_t deadlineMs) = 0;
    // Ends the process's event handling for good; nothing runs after the current handler returns.
    virtual void quit() = 0;
};

} // namespace ombrel
