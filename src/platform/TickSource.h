#pragma once

#include <functional>

namespace ombrel {

// The periodic tick of the options window.
class TickSource
{
public:
    virtual ~TickSource() = default;
    // The function called on every tick.
    virtual void setHandler(std::function<void()> handler) = 0;
    // Sets the interval in milliseconds and restarts the countdown.
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Starts or stops the ticks; enabling a running source changes nothing.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

} // namespace ombrel
