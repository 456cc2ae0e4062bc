/*
 * Splits speech markup into what the voice says and what the balloon shows, in one pass from left
 * to right. Plain runs go to both outputs. Each map, found by a case-insensitive search for its
 * opening, gives its first quoted part to the spoken text and its second to the written text.
 * Afterwards every backslash left in the spoken text becomes a space.
 */
#include "platform/linux/assistant/SpeechMarkup.h"

#include <algorithm>
#include <cctype>

namespace ombrel::linux_platform {

namespace {

constexpr std::string_view kMapOpen = "\\map=\"";
constexpr std::string_view kSeparator = "\"=\"";
constexpr std::string_view kMapClose = "\"\\";

// Returns the index of the first case-insensitive match at or after from, or npos when there is
// none. from must not exceed text.size().
std::size_t findMapOpen(const std::string &text, std::size_t from)
{
    const auto match = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    const auto it = std::search(
        text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), kMapOpen.begin(), kMapOpen.end(), match);
    return it == text.end() ? std::string::npos : static_cast<std::size_t>(it - text.begin());
}

} // namespace

SpokenSentence parseSpeechMarkup(const std::string &markup)
{
    SpokenSentence sentence;
    std::size_t position = 0;
    while (position < markup.size()) {
        const std::size_t open = findMapOpen(markup, position);
        if (open == std::string::npos) {
            sentence.spoken += markup.substr(position);
            sentence.written += markup.substr(position);
            break;
        }
        sentence.spoken += markup.substr(position, open - position);
        sentence.written += markup.substr(position, open - position);
        const std::size_t spokenStart = open + kMapOpen.size();
        // Only the opening is matched without regard to case; the separator and the closing must
        // match exactly.
        const std::size_t separator = markup.find(kSeparator, spokenStart);
        if (separator == std::string::npos) {
            // No written part: what follows is both said and shown, a closing "\ dropped.
            std::string rest = markup.substr(spokenStart);
            if (rest.ends_with(kMapClose))
                rest.resize(rest.size() - kMapClose.size());
            sentence.spoken += rest;
            sentence.written += rest;
            break;
        }
        sentence.spoken += markup.substr(spokenStart, separator - spokenStart);
        const std::size_t writtenStart = separator + kSeparator.size();
        // The last closing "\ before the next map (or the end) ends this map, so quotes inside stay text.
        const std::size_t nextOpen = findMapOpen(markup, writtenStart);
        const std::size_t limit = nextOpen == std::string::npos ? markup.size() : nextOpen;
        const std::size_t close = markup.rfind(kMapClose, limit < kMapClose.size() ? 0 : limit - kMapClose.size());
        // When no closing follows the written start, the written part runs to the next map or the
        // end. The spoken text still gets only its own part.
        if (close == std::string::npos || close < writtenStart) {
            sentence.written += markup.substr(writtenStart, limit - writtenStart);
            position = limit;
            continue;
        }
        sentence.written += markup.substr(writtenStart, close - writtenStart);
        position = close + kMapClose.size();
    }
    // Backslashes only confuse the voice; the balloon keeps them.
    std::replace(sentence.spoken.begin(), sentence.spoken.end(), '\\', ' ');
    return sentence;
}

} // namespace ombrel::linux_platform
