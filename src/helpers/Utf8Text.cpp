#include "helpers/Utf8Text.h"

namespace ombrel {

namespace {

// Reads the code point at `at` and moves past it; false when the bytes there are not well-formed.
bool nextCodePoint(std::string_view text, std::size_t &at, char32_t &point)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t trailing = 0;
    // The smallest code point that needs this many bytes: anything below is an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
        point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        trailing = 1;
        point = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        trailing = 2;
        point = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        trailing = 3;
        point = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    if (text.size() - at - 1 < trailing)
        return false;
    for (std::size_t i = 1; i <= trailing; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return false;
    at += trailing + 1;
    return true;
}

// Unicode's White_Space, and the format characters that neither the voice nor the balloon shows.
bool invisible(char32_t point)
{
    return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0 || point == 0x1680
        || point == 0x180E || (point >= 0x2000 && point <= 0x200D) || point == 0x2028 || point == 0x2029
        || point == 0x202F || point == 0x205F || point == 0x2060 || point == 0x3000 || point == 0xFEFF;
}

} // namespace

std::optional<std::size_t> utf8Length(std::string_view text)
{
    std::size_t characters = 0;
    std::size_t at = 0;
    char32_t point = 0;
    while (at < text.size()) {
        if (!nextCodePoint(text, at, point))
            return std::nullopt;
        ++characters;
    }
    return characters;
}

bool utf8Blank(std::string_view text)
{
    std::size_t at = 0;
    char32_t point = 0;
    while (at < text.size()) {
        if (!nextCodePoint(text, at, point) || !invisible(point))
            return false;
    }
    return true;
}

} // namespace ombrel
