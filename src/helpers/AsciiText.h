#pragma once

#include <string>
#include <string_view>

namespace ombrel {

// Lower case for the ASCII letters only: names in files and on discs compare the same in every locale.
constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLower(std::string_view text)
{
    std::string lowered(text);
    for (char &c : lowered)
        c = asciiLower(c);
    return lowered;
}

} // namespace ombrel
