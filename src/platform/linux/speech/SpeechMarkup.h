#pragma once

#include <string>

namespace ombrel::linux_platform {

// A sentence taken apart: what the voice says and what the balloon shows.
struct SpokenSentence
{
    std::string spoken;
    std::string written;
    bool operator==(const SpokenSentence &) const = default;
};

// Reads the speech markup: \map="spoken"="written"\ pieces, with plain text around them going to both
// the voice and the balloon. Inside the quotes \" is a quote and \\ a backslash (helpers/SpeechMarkupText
// writes them so); outside, \\ is a backslash. Never fails: other backslashes and stray quotes are text,
// a map without its written part shows what it says, an unfinished map takes the rest as both forms.
SpokenSentence parseSpeechMarkup(const std::string &markup);

} // namespace ombrel::linux_platform
