#include "platform/linux/agent/SpeechSynthesizer.h"

#include <algorithm>
#include <cstring>
#include <espeak-ng/speak_lib.h>

namespace ombrel::linux_platform {

namespace {

// Collects what espeak-ng hands back for one sentence; reached through the events' user data.
struct Collector
{
    Utterance *utterance = nullptr;
};

int collect(short *samples, int count, espeak_EVENT *events)
{
    Collector *collector = nullptr;
    // Every event, the list's terminator included, carries the user data given to espeak_Synth.
    for (espeak_EVENT *event = events; event; ++event) {
        collector = static_cast<Collector *>(event->user_data);
        if (event->type == espeakEVENT_LIST_TERMINATED)
            break;
        if (collector && event->type == espeakEVENT_PHONEME) {
            char name[9] = {};
            std::memcpy(name, event->id.string, 8);
            collector->utterance->cues.push_back({ event->audio_position, mouthForPhoneme(name) });
        } else if (collector && event->type == espeakEVENT_END) {
            collector->utterance->cues.push_back({ event->audio_position, MouthShape::Closed });
        }
    }
    if (collector && samples && count > 0)
        collector->utterance->pcm.append(reinterpret_cast<const char *>(samples), count * 2);
    return 0;
}

} // namespace

MouthShape mouthForPhoneme(const char *phoneme)
{
    if (!phoneme || !*phoneme)
        return MouthShape::Closed;
    switch (phoneme[0]) {
    case '_':
    case 'm':
    case 'b':
    case 'p':
        return MouthShape::Closed;
    case 'a':
    case 'A':
    case '&':
    case 'V':
    case '0':
        return MouthShape::Open;
    case 'o':
    case 'O':
    case 'u':
    case 'U':
    case 'w':
        return MouthShape::Round;
    default:
        return MouthShape::Small;
    }
}

SpeechSynthesizer::SpeechSynthesizer()
{
    const int rate = espeak_Initialize(
        AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return;
    espeak_SetSynthCallback(&collect);
    if (espeak_SetVoiceByName("en") != EE_OK)
        return;
    espeak_SetParameter(espeakRATE, 165, 0);
    m_sampleRate = rate;
}

// espeak-ng is one per process and hangs when initialised again after espeak_Terminate, so it is left
// initialised; the next synthesizer initialises it afresh, which it allows.
SpeechSynthesizer::~SpeechSynthesizer() = default;

Utterance SpeechSynthesizer::synthesize(const QString &text) const
{
    const QByteArray utf8 = text.left(kMaxCharacters).toUtf8();
    if (!hasVoice() || utf8.trimmed().isEmpty())
        return estimate(text);
    Utterance utterance;
    utterance.sampleRate = m_sampleRate;
    Collector collector { &utterance };
    const espeak_ERROR result = espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER,
        0, espeakCHARS_UTF8, nullptr, &collector);
    espeak_Synchronize();
    if (result != EE_OK || utterance.pcm.isEmpty())
        return estimate(text);
    utterance.durationMs = static_cast<int>(utterance.pcm.size() / 2 * 1000 / m_sampleRate);
    return utterance;
}

// About the pace of the voice: a word opens and closes the mouth a few times.
Utterance SpeechSynthesizer::estimate(const QString &text) const
{
    Utterance utterance;
    const QString shown = text.left(kMaxCharacters).simplified();
    if (shown.isEmpty())
        return utterance;
    constexpr int kMsPerCharacter = 65;
    utterance.durationMs = std::clamp(static_cast<int>(shown.size()) * kMsPerCharacter, 800, 60000);
    for (int at = 0; at < utterance.durationMs; at += 120) {
        const MouthShape shape = (at / 120) % 3 == 2 ? MouthShape::Closed
            : (at / 120) % 2                         ? MouthShape::Open
                                                     : MouthShape::Small;
        utterance.cues.push_back({ at, shape });
    }
    utterance.cues.push_back({ utterance.durationMs, MouthShape::Closed });
    return utterance;
}

} // namespace ombrel::linux_platform
