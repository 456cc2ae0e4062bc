#include "helpers/Utf8Text.h"

namespace ombrel {

std::optional<std::size_t> utf8Length(std::string_view text)
{
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t trailing = 0;
        char32_t point = 0;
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
            return std::nullopt;
        }
        if (text.size() - at - 1 < trailing)
            return std::nullopt;
        for (std::size_t i = 1; i <= trailing; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        at += trailing + 1;
        ++characters;
    }
    return characters;
}

} // namespace ombrel
