#pragma once

#include "platform/Types.h"

#include <string>

namespace ombrel {

// Hour, minute and second without leading zeros, joined by colons: 9:5:0.
std::string clockText(int hour, int minute, int second);
std::string clockText(const LocalDateTime &when);
std::string clockText(const TimeOfDay &time);

} // namespace ombrel
