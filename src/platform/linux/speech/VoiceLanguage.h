#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

namespace ombrel::linux_platform {

// The voice a character speaks with in a language (an espeak-ng voice name, "de"): its own voice when that
// speaks the language (same first part, "en-us" for "en"), else the language's voice. Variant, pitch, range
// and rate stay the character's.
VoiceSettings voiceInLanguage(const VoiceSettings &voice, const QString &language);

} // namespace ombrel::linux_platform
