#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

namespace ombrel {

// The user's regional formats.
class LocaleFormat
{
public:
    virtual ~LocaleFormat() = default;
    // A time of day in the system's time format, as it is spoken.
    virtual std::string timeText(const LocalDateTime &when) const = 0;
    // A date in the system's long date format.
    virtual std::string longDateText(const LocalDateTime &when) const = 0;
    // Reads a time text (clock text, the system's format, common forms) as a time of day.
    virtual std::optional<TimeOfDay> parseTime(const std::string &text) const = 0;
};

} // namespace ombrel
