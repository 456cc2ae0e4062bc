/*
 * Simulates time. runUntil repeatedly takes whichever is due first, the next scheduled event or
 * the tick, moves the fake clock to its time and runs it. It stops when nothing falls due by the
 * deadline or quit is called, and events may call runUntil again, which nests.
 */
#include "FakeEventLoop.h"

#include <algorithm>

namespace ombrel::test {

void FakeTickSource::setInterval(int ms)
{
    m_interval = ms;
    m_due = m_clock.nowMs() + ms;
    if (journal)
        journal->add("ticks", "interval " + std::to_string(ms));
}

void FakeTickSource::setEnabled(bool enabled)
{
    // The due time restarts only when the source turns on; enabling it again while it is on keeps
    // the pending tick.
    if (enabled && !m_enabled)
        m_due = m_clock.nowMs() + m_interval;
    m_enabled = enabled;
    if (journal)
        journal->add("ticks", std::string("enabled ") + (enabled ? "1" : "0"));
}

void FakeTickSource::fire()
{
    // The next tick is scheduled before the handler runs, so an interval the handler sets takes
    // effect.
    m_due = m_clock.nowMs() + m_interval;
    if (m_events)
        m_events->onTick();
}

void FakeEventLoop::at(std::int64_t ms, std::function<void()> event)
{
    m_scheduled.push_back({ ms, std::move(event) });
    // stable_sort keeps events that share a time in the order they were added.
    std::stable_sort(
        m_scheduled.begin(), m_scheduled.end(), [](const Scheduled &a, const Scheduled &b) { return a.ms < b.ms; });
}

void FakeEventLoop::runUntil(std::int64_t deadlineMs)
{
    ++runUntilCalls;
    if (journal)
        journal->add("events", "runUntil " + std::to_string(deadlineMs));
    ++m_depth;
    deepestNesting = std::max(deepestNesting, m_depth);
    while (!quitCalled) {
        const bool tickDue = m_ticks.enabled() && m_ticks.dueMs() <= deadlineMs;
        const bool eventDue = !m_scheduled.empty() && m_scheduled.front().ms <= deadlineMs;
        if (!tickDue && !eventDue)
            break;
        // When a tick and an event are due at the same time, the tick goes first. For example,
        // with a tick due at 1000, an event at 1000 and a deadline of 2500, the order is tick,
        // event, tick at 2000, and the clock then rests at 2500.
        if (eventDue && (!tickDue || m_scheduled.front().ms < m_ticks.dueMs())) {
            Scheduled next = std::move(m_scheduled.front());
            m_scheduled.erase(m_scheduled.begin());
            // The clock never moves back, so an event scheduled in the past runs at the current
            // time.
            m_clock.setMs(std::max(m_clock.nowMs(), next.ms));
            next.event();
        } else {
            m_clock.setMs(std::max(m_clock.nowMs(), m_ticks.dueMs()));
            m_ticks.fire();
        }
    }
    if (!quitCalled && m_clock.nowMs() < deadlineMs)
        m_clock.setMs(deadlineMs);
    --m_depth;
}

} // namespace ombrel::test
