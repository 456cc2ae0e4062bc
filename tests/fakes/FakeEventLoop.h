#pragma once

#include "FakeClock.h"
#include "Journal.h"
#include "platform/EventLoop.h"
#include "platform/TickSource.h"

#include <functional>
#include <string>
#include <vector>

namespace ombrel::test {

class FakeEventLoop;

// A tick source driven by the fake event loop.
class FakeTickSource final : public TickSource
{
public:
    explicit FakeTickSource(FakeClock &clock)
        : m_clock(clock)
    {
    }
    void setEventHandler(TickEvents *events) override { m_events = events; }
    void setInterval(int ms) override;
    int interval() const override { return m_interval; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return m_enabled; }

    Journal *journal = nullptr;
    // Every change, in order: "interval 6000", "enabled 1".
    JournalView calls { journal, "ticks: " };
    std::int64_t dueMs() const { return m_due; }
    // Fires the tick now, as the source would at its due time.
    void fire();

private:
    FakeClock &m_clock;
    TickEvents *m_events = nullptr;
    int m_interval = 1000;
    bool m_enabled = false;
    std::int64_t m_due = 0;
};

// Runs simulated time: the ticks and scheduled events happen in time order, nested inside
// whichever runUntil is active, just as the real loop handles them inside a wait.
class FakeEventLoop final : public EventLoop
{
public:
    FakeEventLoop(FakeClock &clock, FakeTickSource &ticks)
        : m_clock(clock)
        , m_ticks(ticks)
    {
    }
    void runUntil(std::int64_t deadlineMs) override;
    void quit() override { quitCalled = true; }

    // Schedules an event (a click, a character event) at an absolute time.
    void at(std::int64_t ms, std::function<void()> event);
    // Lets simulated time pass, handling what falls due.
    void advance(std::int64_t ms) { runUntil(m_clock.nowMs() + ms); }

    bool quitCalled = false;
    Journal *journal = nullptr;
    int runUntilCalls = 0;
    int deepestNesting = 0;

private:
    struct Scheduled
    {
        std::int64_t ms;
        std::function<void()> event;
    };
    FakeClock &m_clock;
    FakeTickSource &m_ticks;
    std::vector<Scheduled> m_scheduled;
    int m_depth = 0;
};

} // namespace ombrel::test
