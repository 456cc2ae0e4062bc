/*
 * Splits speech markup into what the voice says and what the balloon shows, in one pass from left
 * to right. Plain runs go to both sides, each \map= piece adds its two quoted fields, and
 * readField undoes the escapes inside the quotes. At the end, backslashes in the spoken text
 * become spaces.
 */
#include "platform/linux/speech/SpeechMarkup.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ombrel::linux_platform {

namespace {

constexpr std::string_view kMapOpen = "\\map=\"";
constexpr std::string_view kSeparator = "=\"";

bool mapOpensAt(const std::string &text, std::size_t at)
{
    // The caller only passes at below the text's size, so this subtraction cannot wrap. Too few
    // characters left means there is no map here.
    if (text.size() - at < kMapOpen.size())
        return false;
    // The match ignores case, so \MAP=" opens a map too.
    return std::equal(
        kMapOpen.begin(), kMapOpen.end(), text.begin() + static_cast<std::ptrdiff_t>(at), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

// Reads a quoted field from `at` up to its closing quote, which it passes; at the end of the text the
// field ends there, unclosed.
std::string readField(const std::string &text, std::size_t &at, bool &closed)
{
    std::string field;
    closed = false;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            closed = true;
            return field;
        }
        if (c == '\\' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\')) {
            field += text[at + 1];
            at += 2;
            continue;
        }
        field += c;
        ++at;
    }
    return field;
}

} // namespace

SpokenSentence parseSpeechMarkup(const std::string &markup)
{
    SpokenSentence sentence;
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] != '\\') {
            const std::size_t next = std::min(markup.find('\\', at), markup.size());
            sentence.spoken.append(markup, at, next - at);
            sentence.written.append(markup, at, next - at);
            at = next;
            continue;
        }
        if (!mapOpensAt(markup, at)) {
            // \\ is one backslash; a backslash before anything else is text.
            const bool doubled = at + 1 < markup.size() && markup[at + 1] == '\\';
            sentence.spoken += '\\';
            sentence.written += '\\';
            at += doubled ? 2 : 1;
            continue;
        }
        at += kMapOpen.size();
        bool closed = false;
        const std::string spoken = readField(markup, at, closed);
        std::string written = spoken;
        if (closed && markup.compare(at, kSeparator.size(), kSeparator) == 0) {
            at += kSeparator.size();
            written = readField(markup, at, closed);
        }
        // The closing backslash is dropped when it is there. Without it, reading goes on right
        // after the last quote.
        if (closed && at < markup.size() && markup[at] == '\\')
            ++at;
        sentence.spoken += spoken;
        sentence.written += written;
    }
    // Backslashes only confuse the voice; the balloon keeps them.
    std::replace(sentence.spoken.begin(), sentence.spoken.end(), '\\', ' ');
    return sentence;
}

} // namespace ombrel::linux_platform
