#pragma once

namespace ombrel {

// Told of every tick.
class TickEvents
{
public:
    virtual ~TickEvents() = default;
    virtual void onTick() = 0;
};

// The periodic tick of the options window.
class TickSource
{
public:
    virtual ~TickSource() = default;
    virtual void setEventHandler(TickEvents *events) = 0;
    // Sets the interval in milliseconds and restarts the countdown.
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Starts or stops the ticks; enabling a running source changes nothing.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

} // namespace ombrel
