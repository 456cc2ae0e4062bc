#pragma once

#include <string>
#include <string_view>

namespace ombrel {

// The speech markup the program writes: \map="spoken"="written"\. Inside the quotes a quote is written \"
// and a backslash \\, so that a sentence's own quotes, backslashes and "=" are never read as markup.

// The text, escaped to stand between the quotes of a map.
std::string escapeMarkupText(std::string_view text);

// The markup that says spoken and shows written, both as given.
std::string mapMarkup(std::string_view spoken, std::string_view written);

} // namespace ombrel
