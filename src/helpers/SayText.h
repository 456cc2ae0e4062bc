#pragma once

#include "platform/SessionService.h"

#include <cstddef>
#include <string_view>

namespace ombrel {

// The longest sentence another program or the command line may ask for, in characters.
inline constexpr std::size_t kMaxSayCharacters = 10000;

// The one check of such a sentence: Done when it may be said, else why not (not UTF-8, nothing to say,
// too long).
ServiceAnswer checkSayText(std::string_view text);

} // namespace ombrel
