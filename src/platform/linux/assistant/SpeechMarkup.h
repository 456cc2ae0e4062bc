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
// the voice and the balloon. Never fails: stray quotes and backslashes are taken as text, an unfinished
// map takes the rest of the text as both forms.
SpokenSentence parseSpeechMarkup(const std::string &markup);

} // namespace ombrel::linux_platform
