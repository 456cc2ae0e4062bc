/*
 * Formats a time as unpadded numbers joined by colons; the struct overloads pass their fields on.
 */
#include "helpers/ClockText.h"

namespace ombrel {

std::string clockText(int hour, int minute, int second)
{
    // Nothing is range-checked: 25, 61, 0 gives "25:61:0".
    return std::to_string(hour) + ':' + std::to_string(minute) + ':' + std::to_string(second);
}

std::string clockText(const LocalDateTime &when)
{
    return clockText(when.hour, when.minute, when.second);
}

std::string clockText(const TimeOfDay &time)
{
    return clockText(time.hour, time.minute, time.second);
}

} // namespace ombrel
