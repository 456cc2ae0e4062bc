/*
 * Builds the spoken and written endings for a full hour.
 */
#include "assistant/TimePhrase.h"

namespace ombrel {

TimePhrase fullHourPhrase(int hour)
{
    const std::string hundreds = std::to_string(100 * hour);
    // Hour 0 needs its own case: "0" plus the hundreds text "0" would give only "00".
    if (hour == 0)
        return { "O0hundread hours", "0000 hours" };
    // Below 10 the hundreds text has three digits, so 7 gives "0700".
    if (hour < 10)
        return { "O" + std::to_string(hour) + "hundread hours", "0" + hundreds + " hours" };
    return { std::to_string(hour) + "hundread hours", hundreds + " hours" };
}

} // namespace ombrel
