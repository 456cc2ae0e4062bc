/*
 * Checks in order: invalid UTF-8, then blank, then too many characters.
 */
#include "helpers/SayText.h"

#include "helpers/Utf8Text.h"

#include <optional>

namespace ombrel {

ServiceAnswer checkSayText(std::string_view text)
{
    const std::optional<std::size_t> length = utf8Length(text);
    if (!length)
        return ServiceAnswer::NotUtf8;
    if (utf8Blank(text))
        return ServiceAnswer::Empty;
    // A blank text is reported Empty, whatever its length.
    if (*length > kMaxSayCharacters)
        return ServiceAnswer::TooLong;
    return ServiceAnswer::Done;
}

} // namespace ombrel
