/*
 * Turns the clock's millisecond count into calendar fields and back with no time zone, by counting
 * whole days and splitting the rest of the day into hours, minutes, seconds and milliseconds.
 */
#include "FakeClock.h"

namespace ombrel::test {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int y, int m, int d)
{
    // Years are counted from March, so the leap day ends a year; for example, (1970, 1, 1) becomes
    // year 1969, doy 306 and doe 135080, and era 4 brings the sum back to 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int &y, int &m, int &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

} // namespace

LocalDateTime FakeClock::localNow() const
{
    // Division truncates toward zero, so a negative count leaves a negative rest; it is moved into
    // the day before, so -1 ms becomes day -1 at 23:59:59.999.
    std::int64_t days = m_ms / 86400000;
    std::int64_t rest = m_ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    LocalDateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

void FakeClock::set(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // The LL factors widen each term to 64 bits before multiplying, so the hour and minute terms
    // cannot overflow int.
    m_ms = daysFromCivil(year, month, day) * 86400000 + hour * 3600000LL + minute * 60000LL + second * 1000LL
        + millisecond;
}

} // namespace ombrel::test
