#pragma once

#include "platform/Types.h"

#include <string>

namespace ombrel {

// Hour, minute and second without leading zeros, joined by colons: 9:5:0.
std::string ClockText(int hour, int minute, int second);
std::string ClockText(const LocalDateTime &when);
std::string ClockText(const TimeOfDay &time);

} // namespace ombrel
