/*
 * Formats a time as hour, minute and second in decimal without padding, joined by colons; the
 * date-time and time-of-day forms pass their fields on.
 */
#include "base/ClockText.h"

namespace ombrel {

std::string ClockText(int hour, int minute, int second)
{
    return std::to_string(hour) + ':' + std::to_string(minute) + ':' + std::to_string(second);
}

std::string ClockText(const LocalDateTime &when)
{
    return ClockText(when.hour, when.minute, when.second);
}

std::string ClockText(const TimeOfDay &time)
{
    return ClockText(time.hour, time.minute, time.second);
}

} // namespace ombrel
