// The check of a sentence asked for by another program under libFuzzer: any bytes get an answer, a text
// taken is UTF-8, within the length and not blank, and is said and shown as sent once in the markup.
#include "helpers/SayText.h"
#include "helpers/SpeechMarkupText.h"
#include "helpers/Utf8Text.h"
#include "platform/linux/speech/SpeechMarkup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using ombrel::ServiceAnswer;
using ombrel::linux_platform::parseSpeechMarkup;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const ServiceAnswer answer = ombrel::checkSayText(text);
    const std::optional<std::size_t> length = ombrel::utf8Length(text);
    switch (answer) {
    case ServiceAnswer::NotUtf8:
        if (length)
            std::abort();
        return 0;
    case ServiceAnswer::Empty:
        if (!length || !ombrel::utf8Blank(text))
            std::abort();
        return 0;
    case ServiceAnswer::TooLong:
        if (!length || *length <= ombrel::kMaxSayCharacters)
            std::abort();
        return 0;
    case ServiceAnswer::Done:
        break;
    default:
        std::abort();
    }
    if (!length || *length > ombrel::kMaxSayCharacters || *length > size || ombrel::utf8Blank(text))
        std::abort();
    std::string voice = text;
    std::replace(voice.begin(), voice.end(), '\\', ' ');
    const auto sentence = parseSpeechMarkup(ombrel::mapMarkup(text, text));
    if (sentence.spoken != voice || sentence.written != text)
        std::abort();
    return 0;
}
