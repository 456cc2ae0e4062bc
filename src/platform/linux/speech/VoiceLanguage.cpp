/*
 * Keeps the character's voice when the part of its name before the first hyphen matches the
 * language's, ignoring case; otherwise the language name replaces it. So en-GB stays for en but
 * becomes de for de.
 */
#include "platform/linux/speech/VoiceLanguage.h"

namespace ombrel::linux_platform {

VoiceSettings voiceInLanguage(const VoiceSettings &voice, const QString &language)
{
    const auto firstPart = [](const QString &name) { return name.section(QLatin1Char('-'), 0, 0).toLower(); };
    if (language.isEmpty() || firstPart(voice.name) == firstPart(language))
        return voice;
    VoiceSettings speaking = voice;
    speaking.name = language;
    return speaking;
}

} // namespace ombrel::linux_platform
