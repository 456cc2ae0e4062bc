#pragma once

#include "platform/Clock.h"

namespace ombrel::test {

// A clock that only moves when told; local time equals UTC.
class FakeClock final : public Clock
{
public:
    std::int64_t nowMs() const override { return m_ms; }
    LocalDateTime localNow() const override;

    void setMs(std::int64_t ms) { m_ms = ms; }
    void set(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
    void advanceMs(std::int64_t ms) { m_ms += ms; }

private:
    std::int64_t m_ms = 0;
};

} // namespace ombrel::test
