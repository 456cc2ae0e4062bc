#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace ombrel::linux_platform {

// How open the mouth is at a moment of speech.
enum class MouthShape
{
    Closed,
    Small,
    Open,
    Round
};

struct MouthCue
{
    int atMs = 0;
    MouthShape shape = MouthShape::Closed;
};

// A sentence made ready to be heard: audio (16-bit mono), its length and the mouth shapes over time.
struct Utterance
{
    QByteArray pcm;
    int sampleRate = 22050;
    int durationMs = 0;
    std::vector<MouthCue> cues;
};

// Speech synthesis in memory with espeak-ng, in its synchronous mode with phoneme events. Without voice
// data it still gives a length and mouth cues estimated from the text, and no audio.
class SpeechSynthesizer final
{
public:
    SpeechSynthesizer();
    ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer &) = delete;
    SpeechSynthesizer &operator=(const SpeechSynthesizer &) = delete;

    bool hasVoice() const { return m_sampleRate > 0; }
    Utterance synthesize(const QString &text) const;

    // Longest text said at once; the rest is cut off.
    static constexpr int kMaxCharacters = 4000;

private:
    Utterance estimate(const QString &text) const;

    int m_sampleRate = 0;
};

// The mouth shape for an espeak-ng phoneme mnemonic.
MouthShape mouthForPhoneme(const char *phoneme);

} // namespace ombrel::linux_platform
