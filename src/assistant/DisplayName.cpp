/*
 * Turns character file names into list names and puts them in a stable order.
 */
#include "assistant/DisplayName.h"

#include "helpers/AsciiText.h"

#include <algorithm>
#include <tuple>

namespace ombrel {

namespace {

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string displayName(const std::string &fileName)
{
    // Without a "." find gives npos and substr keeps the whole name, so "PEBBLE" becomes "pebble"
    // and then "Pebble".
    std::string name = asciiLower(std::string_view(fileName).substr(0, fileName.find('.')));
    if (!name.empty())
        name.front() = asciiUpper(name.front());
    return name;
}

void sortFileNames(std::vector<std::string> &fileNames)
{
    std::sort(fileNames.begin(), fileNames.end(), [](const std::string &a, const std::string &b) {
        // Lowercase copies decide first and the original bytes break ties, so "AB.acs" sorts
        // before "ab.acs" because 'A' is below 'a'.
        return std::forward_as_tuple(asciiLower(a), a) < std::forward_as_tuple(asciiLower(b), b);
    });
}

} // namespace ombrel
