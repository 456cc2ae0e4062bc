// The speech markup reader under libFuzzer: any bytes are read without failing, and two texts put in the
// program's own markup come back apart, as given, whatever quotes, backslashes or maps they hold.
#include "helpers/SpeechMarkupText.h"
#include "platform/linux/speech/SpeechMarkup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using ombrel::linux_platform::parseSpeechMarkup;
using ombrel::linux_platform::SpokenSentence;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const SpokenSentence read = parseSpeechMarkup(bytes);
    if (read.spoken.size() > bytes.size() || read.written.size() > bytes.size())
        std::abort();

    // The first NUL splits the input into what is said and what is shown.
    const std::size_t split = std::min(bytes.find('\0'), bytes.size());
    const std::string spoken = bytes.substr(0, split);
    const std::string written = split < bytes.size() ? bytes.substr(split + 1) : spoken;
    std::string voice = spoken;
    std::replace(voice.begin(), voice.end(), '\\', ' ');
    if (parseSpeechMarkup(ombrel::mapMarkup(spoken, written)) != SpokenSentence { voice, written })
        std::abort();
    return 0;
}
