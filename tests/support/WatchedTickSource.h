/*
 * Wraps a real LinuxTickSource so a test's callback runs at the start of each tick, ahead of the
 * logic's handler. Interval and enabling calls pass straight through; setEventHandler keeps the
 * logic's handler and registers this object with the inner source instead, so every tick comes
 * through onTick.
 */
#pragma once

#include "platform/TickSource.h"
#include "platform/linux/base/LinuxTickSource.h"

#include <functional>
#include <utility>

namespace ombrel::test {

// The real tick source, telling `seen` as each tick starts, before the logic hears it.
class WatchedTickSource final : public TickSource, private TickEvents
{
public:
    explicit WatchedTickSource(std::function<void()> seen)
        : m_seen(std::move(seen))
    {
    }
    void setEventHandler(TickEvents *events) override
    {
        m_events = events;
        // The inner source reports to this object, never to the logic directly.
        m_source.setEventHandler(this);
    }
    void setInterval(int ms) override { m_source.setInterval(ms); }
    int interval() const override { return m_source.interval(); }
    void setEnabled(bool enabled) override { m_source.setEnabled(enabled); }
    bool enabled() const override { return m_source.enabled(); }

private:
    void onTick() override
    {
        m_seen();
        // Until a handler is set, ticks reach only `seen`.
        if (m_events)
            m_events->onTick();
    }

    std::function<void()> m_seen;
    linux_platform::LinuxTickSource m_source;
    TickEvents *m_events = nullptr;
};

} // namespace ombrel::test
