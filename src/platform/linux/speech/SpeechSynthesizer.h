#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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

// Speech while it is being made on the speech thread: audio and mouth cues arrive in pieces, each cue
// with its time in the audio, and the reader takes them as they come.
class SpeechStream final
{
public:
    explicit SpeechStream(int sampleRate)
        : m_sampleRate(sampleRate)
    {
    }

    int sampleRate() const { return m_sampleRate; }

    // Moves what arrived since the last call to the end of pcm and cues. durationMs is the length of all
    // speech made so far; returns true once nothing more will come.
    bool take(QByteArray &pcm, std::vector<MouthCue> &cues, int &durationMs);
    // Asks the speech thread to stop making this speech; it ends within one buffer.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }
    // Blocks until the stream is complete; for tests and benchmarks.
    void waitDone();

    // For the speech thread.
    int madeMs() const;
    void append(const short *samples, int count);
    void addCue(MouthCue cue);
    void finish(int durationMs);

private:
    const int m_sampleRate;
    std::atomic<bool> m_cancelled = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    QByteArray m_pcm;
    std::vector<MouthCue> m_cues;
    qint64 m_samples = 0;
    int m_durationMs = 0;
    bool m_done = false;
};

// Speech synthesis in memory with espeak-ng on a thread of its own, which makes every speech of the
// process one after another (espeak-ng is one per process and not safe to call from several threads).
// Without voice data it still gives a length and mouth cues estimated from the text, and no audio.
class SpeechSynthesizer final
{
public:
    SpeechSynthesizer();

    bool hasVoice() const;
    // Starts making speech of the text in the voice and returns at once.
    std::shared_ptr<SpeechStream> start(const QString &text, const VoiceSettings &voice = {}) const;
    // Makes the whole speech and waits for it.
    Utterance synthesize(const QString &text, const VoiceSettings &voice = {}) const;

    // Longest text said at once; the rest is cut off.
    static constexpr int kMaxCharacters = 4000;
};

// Length and mouth cues for a text said without a voice, at about the pace of one.
Utterance estimateSpeech(const QString &text);

// The mouth shape for an espeak-ng phoneme mnemonic.
MouthShape mouthForPhoneme(const char *phoneme);

} // namespace ombrel::linux_platform
