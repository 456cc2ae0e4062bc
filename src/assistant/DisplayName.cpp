#include "assistant/DisplayName.h"

#include <algorithm>
#include <tuple>

namespace ombrel {

namespace {

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(const std::string &text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(), asciiLower);
    return result;
}

} // namespace

std::string displayName(const std::string &fileName)
{
    std::string name = fileName.substr(0, fileName.find('.'));
    std::transform(name.begin(), name.end(), name.begin(), asciiLower);
    if (!name.empty())
        name.front() = asciiUpper(name.front());
    return name;
}

void sortFileNames(std::vector<std::string> &fileNames)
{
    std::sort(fileNames.begin(), fileNames.end(), [](const std::string &a, const std::string &b) {
        return std::forward_as_tuple(lowered(a), a) < std::forward_as_tuple(lowered(b), b);
    });
}

} // namespace ombrel
