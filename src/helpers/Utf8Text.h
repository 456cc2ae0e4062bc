#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ombrel {

// The number of characters (code points) in a UTF-8 text; nothing when the bytes are not well-formed
// UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate, a code point past U+10FFFF).
std::optional<std::size_t> utf8Length(std::string_view text);

// True when a well-formed UTF-8 text holds nothing to say or show: only white space of any script (the
// no-break and ideographic spaces too) and invisible joiners and marks, or nothing at all.
bool utf8Blank(std::string_view text);

} // namespace ombrel
