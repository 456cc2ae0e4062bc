#include "platform/linux/character/SpeechFollower.h"

#include "platform/linux/speech/AudioOutput.h"

#include <utility>

namespace ombrel::linux_platform {

namespace {

constexpr int kMouthStepMs = 40;
// How often the speech thread is looked at while the first audio of a sentence is awaited.
constexpr int kFirstAudioPollMs = 4;

} // namespace

SpeechFollower::SpeechFollower(const SpeechSynthesizer &voice, AudioOutput &output,
    std::function<void(MouthShape)> mouth, std::function<void()> ended)
    : m_voice(voice)
    , m_output(output)
    , m_mouth(std::move(mouth))
    , m_ended(std::move(ended))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { follow(); });
}

SpeechFollower::~SpeechFollower()
{
    cancel();
}

void SpeechFollower::start(const QString &text, bool mute, const VoiceSettings &settings)
{
    m_mute = mute;
    m_stream = m_voice.start(text, settings);
    // Opened while the first audio is being made, so that the two waits overlap.
    if (!m_mute && m_voice.hasVoice())
        m_output.open(m_stream->sampleRate());
    m_allMade = false;
    m_track = MouthTrack();
    m_speaking = true;
    m_heard = false;
    m_voiceStarted = false;
    m_timer.start(kFirstAudioPollMs);
    follow();
}

void SpeechFollower::cancel()
{
    m_timer.stop();
    if (m_stream)
        m_stream->cancel();
    m_stream.reset();
    m_output.stop();
    m_speaking = false;
    m_voiceStarted = false;
}

// Takes what the speech thread made since the last look, hands its audio on and shows the mouth for
// the moment of the audio being heard.
void SpeechFollower::follow()
{
    QByteArray pcm;
    std::vector<MouthCue> cues;
    int madeMs = 0;
    if (!m_allMade) {
        m_allMade = m_stream->take(pcm, cues, madeMs);
        m_track.arrived(cues, madeMs);
    }
    if (!m_voiceStarted) {
        if (pcm.isEmpty() && !m_allMade)
            return;
        m_voiceStarted = true;
        m_heard = !m_mute && !pcm.isEmpty() && m_output.waitUntilOpen();
        if (!m_heard)
            m_output.stop();
        m_track.begin(m_heard);
        m_clock.start();
        m_timer.start(kMouthStepMs);
    }
    if (m_heard)
        m_output.write(pcm);
    const std::optional<qint64> now = m_track.position(m_heard ? m_output.playedMs() : 0, m_clock.elapsed());
    if (m_track.over(now, m_allMade)) {
        cancel();
        m_ended();
        return;
    }
    m_mouth(m_track.shapeAt(now));
}

} // namespace ombrel::linux_platform
