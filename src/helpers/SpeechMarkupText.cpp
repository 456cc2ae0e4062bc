/*
 * Builds map markup by escaping each side, putting a backslash before quotes and backslashes.
 */
#include "helpers/SpeechMarkupText.h"

namespace ombrel {

std::string escapeMarkupText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Example: a"b\c becomes a\"b\\c; "=" and other characters pass unchanged.
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string mapMarkup(std::string_view spoken, std::string_view written)
{
    return "\\map=\"" + escapeMarkupText(spoken) + "\"=\"" + escapeMarkupText(written) + "\"\\";
}

} // namespace ombrel
