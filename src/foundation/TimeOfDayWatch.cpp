#include "foundation/TimeOfDayWatch.h"

namespace ombrel {

void TimeOfDayWatch::restart(std::int64_t nowSecond)
{
    m_last = nowSecond;
    m_now = nowSecond;
    m_jump = 0;
    m_doneOfDay.reset();
}

void TimeOfDayWatch::look(std::int64_t nowSecond, int nowOfDay)
{
    m_jump = m_last ? nowSecond - *m_last : 0;
    m_last = nowSecond;
    m_now = nowSecond;
    m_nowOfDay = nowOfDay;
}

TimeOfDayWatch::Seen TimeOfDayWatch::seen(int timeOfDay, std::int64_t *secondsAgo) const
{
    const int ago = ((m_nowOfDay - timeOfDay) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    if (secondsAgo)
        *secondsAgo = ago;
    if (ago == 0)
        return Seen::Now;
    // The seconds let pass are those after the last look's and before this one's; a clock set back passes none.
    if (ago >= m_jump)
        return Seen::No;
    return longJump() ? Seen::Missed : Seen::Late;
}

bool TimeOfDayWatch::firstTime(int timeOfDay)
{
    std::int64_t ago = 0;
    seen(timeOfDay, &ago);
    const std::int64_t due = m_now - ago;
    // The same time of day comes again a day later; within half a day it is the same passing seen again.
    const std::int64_t apart = due > m_doneDue ? due - m_doneDue : m_doneDue - due;
    if (m_doneOfDay == timeOfDay && apart < kSecondsPerDay / 2)
        return false;
    m_doneOfDay = timeOfDay;
    m_doneDue = due;
    return true;
}

} // namespace ombrel
