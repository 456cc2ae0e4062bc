#pragma once

#include "platform/linux/character/MouthTrack.h"
#include "platform/linux/speech/SpeechSynthesizer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

namespace ombrel::linux_platform {

class AudioOutput;

// Says one sentence: hands its audio to the output as the speech thread makes it and moves the mouth with
// what is heard. Without audio (no voice, no sound server, or nothing to say aloud) the sentence is timed
// by its length instead, so that its written part is shown as long as the words would take.
class SpeechFollower final
{
public:
    // mouth: show this mouth shape now. ended: the sentence was said, by itself, to its end.
    SpeechFollower(const SpeechSynthesizer &voice, AudioOutput &output, std::function<void(MouthShape)> mouth,
        std::function<void()> ended);
    ~SpeechFollower();
    SpeechFollower(const SpeechFollower &) = delete;
    SpeechFollower &operator=(const SpeechFollower &) = delete;

    // mute: the text is only timed, never heard.
    void start(const QString &text, bool mute, const VoiceSettings &settings);
    // Ends the sentence at once; ended is not told.
    void cancel();

    bool speaking() const { return m_speaking; }
    // The sentence has begun: its first audio was handed to the output, or without one, its timing began.
    bool voiceStarted() const { return m_voiceStarted; }
    // Its audio goes to a sound server.
    bool heard() const { return m_heard; }

private:
    void follow();

    const SpeechSynthesizer &m_voice;
    AudioOutput &m_output;
    const std::function<void(MouthShape)> m_mouth;
    const std::function<void()> m_ended;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::shared_ptr<SpeechStream> m_stream;
    MouthTrack m_track;
    bool m_mute = false;
    bool m_allMade = false;
    bool m_speaking = false;
    bool m_voiceStarted = false;
    bool m_heard = false;
};

} // namespace ombrel::linux_platform
