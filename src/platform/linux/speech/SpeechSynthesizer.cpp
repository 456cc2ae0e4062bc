/*
 * Runs espeak-ng on one detached thread and hands its output to SpeechStream objects, which
 * callers read while the speech is being made. SpeechSynthesizer::start either finishes a stream
 * at once with an estimate or queues a job. The thread takes jobs in order, and say sets the voice
 * and calls espeak_Synth. The collect callback appends audio to the stream passed as user data and
 * turns events into mouth cues. finish marks the stream done, and the reader sees this through
 * take or waitDone under the stream's mutex.
 */
#include "platform/linux/speech/SpeechSynthesizer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <espeak-ng/speak_lib.h>
#include <thread>

namespace ombrel::linux_platform {

namespace {

// espeak-ng calls this with each buffer of samples and the events in it. Each cue is timed by the
// event's audio_position.
int collect(short *samples, int count, espeak_EVENT *events)
{
    SpeechStream *stream = nullptr;
    // Every event, the list's terminator included, carries the stream given to espeak_Synth.
    for (espeak_EVENT *event = events; event; ++event) {
        stream = static_cast<SpeechStream *>(event->user_data);
        if (event->type == espeakEVENT_LIST_TERMINATED)
            break;
        if (stream && event->type == espeakEVENT_PHONEME) {
            // The mnemonic fills up to 8 bytes and need not end in a null, so the ninth zero byte
            // ends the copy.
            char name[9] = {};
            std::memcpy(name, event->id.string, 8);
            stream->addCue({ event->audio_position, mouthForPhoneme(name) });
        } else if (stream && event->type == espeakEVENT_END) {
            stream->addCue({ event->audio_position, MouthShape::Closed });
        }
    }
    if (stream && samples && count > 0)
        stream->append(samples, count);
    // Non-zero makes espeak-ng abandon the rest of the text.
    return stream && stream->cancelled() ? 1 : 0;
}

// The one thread that calls espeak-ng. espeak-ng hangs when initialised again after espeak_Terminate, so
// it is initialised once and never terminated; the thread is left waiting when the process ends.
class SpeechThread final
{
public:
    static SpeechThread &instance()
    {
        static SpeechThread *const thread = new SpeechThread;
        return *thread;
    }

    int sampleRate() const { return m_sampleRate; }

    void submit(std::shared_ptr<SpeechStream> stream, QString text, const VoiceSettings &voice)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back({ std::move(stream), std::move(text), voice });
        }
        m_jobsChanged.notify_one();
    }

private:
    struct Job
    {
        std::shared_ptr<SpeechStream> stream;
        QString text;
        VoiceSettings voice;
    };

    // The first caller of instance blocks here until espeak-ng has started, so sampleRate is
    // settled before anyone reads it.
    SpeechThread()
    {
        std::thread([this] { run(); }).detach();
        std::unique_lock lock(m_mutex);
        m_jobsChanged.wait(lock, [this] { return m_ready; });
    }

    void run()
    {
        const int rate = espeak_Initialize(
            AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        // The rate is published only if a voice could also be set. Otherwise it stays 0, hasVoice
        // is false, and every speech is estimated.
        if (rate > 0) {
            espeak_SetSynthCallback(&collect);
            if (useVoice({}))
                m_sampleRate = rate;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_ready = true;
        }
        m_jobsChanged.notify_all();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                // Jobs run one at a time in the order they were submitted, so a long sentence
                // holds up every job behind it.
                m_jobsChanged.wait(lock, [this] { return !m_jobs.empty(); });
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            say(job);
        }
    }

    void say(const Job &job)
    {
        // A stream cancelled while it was still queued ends empty, with a length of 0.
        if (job.stream->cancelled()) {
            job.stream->finish(0);
            return;
        }
        const QByteArray utf8 = job.text.toUtf8();
        // The size counts the closing null. The stream pointer travels as user data, which collect
        // reads back.
        if (useVoice(job.voice))
            espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                nullptr, job.stream.get());
        espeak_Synchronize();
        // finish(-1) keeps the length counted from the appended samples. Cancelled speech keeps
        // whatever was already made.
        if (job.stream->madeMs() > 0 || job.stream->cancelled()) {
            job.stream->finish(-1);
            return;
        }
        // Nothing was heard (an error, or a text of signs only): the words are still given their time.
        const Utterance estimate = estimateSpeech(job.text);
        for (const MouthCue &cue : estimate.cues)
            job.stream->addCue(cue);
        job.stream->finish(estimate.durationMs);
    }

    // An unknown voice falls back to the default one rather than leaving the character silent.
    bool useVoice(const VoiceSettings &voice)
    {
        // If the voice is the same as the last one set, nothing is set again. Otherwise
        // name+variant is tried (en-us with f2 gives en-us+f2), then the default name. Rate, pitch
        // and range always come from the voice asked for. If both names fail, the next call tries
        // again.
        if (m_hasVoice && voice == m_voice)
            return true;
        QByteArray name = voice.name.toLatin1();
        if (!voice.variant.isEmpty())
            name += '+' + voice.variant.toLatin1();
        if (espeak_SetVoiceByName(name.constData()) != EE_OK
            && espeak_SetVoiceByName(VoiceSettings().name.toLatin1().constData()) != EE_OK) {
            m_hasVoice = false;
            return false;
        }
        espeak_SetParameter(espeakRATE, voice.rate, 0);
        espeak_SetParameter(espeakPITCH, voice.pitch, 0);
        espeak_SetParameter(espeakRANGE, voice.range, 0);
        m_voice = voice;
        m_hasVoice = true;
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_jobsChanged;
    std::deque<Job> m_jobs;
    bool m_ready = false;
    std::atomic<int> m_sampleRate = 0;
    // Only touched on the speech thread.
    VoiceSettings m_voice;
    bool m_hasVoice = false;
};

} // namespace

// Appends rather than replaces, so a reader can keep one buffer across calls. durationMs is filled
// in even when nothing new came.
bool SpeechStream::take(QByteArray &pcm, std::vector<MouthCue> &cues, int &durationMs)
{
    const std::lock_guard lock(m_mutex);
    pcm.append(m_pcm);
    m_pcm.clear();
    cues.insert(cues.end(), m_cues.begin(), m_cues.end());
    m_cues.clear();
    durationMs = m_durationMs;
    return m_done;
}

int SpeechStream::madeMs() const
{
    const std::lock_guard lock(m_mutex);
    return m_durationMs;
}

void SpeechStream::waitDone()
{
    std::unique_lock lock(m_mutex);
    m_doneChanged.wait(lock, [this] { return m_done; });
}

void SpeechStream::append(const short *samples, int count)
{
    const std::lock_guard lock(m_mutex);
    m_pcm.append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
    m_samples += count;
    // For example, 11025 samples at 22050 Hz make 500 ms.
    m_durationMs = static_cast<int>(m_samples * 1000 / m_sampleRate);
}

void SpeechStream::addCue(MouthCue cue)
{
    const std::lock_guard lock(m_mutex);
    m_cues.push_back(cue);
}

void SpeechStream::finish(int durationMs)
{
    {
        const std::lock_guard lock(m_mutex);
        // A negative duration keeps the one counted from samples. A duration of zero or more, such
        // as an estimate, replaces it.
        if (durationMs >= 0)
            m_durationMs = durationMs;
        m_done = true;
    }
    m_doneChanged.notify_all();
}

MouthShape mouthForPhoneme(const char *phoneme)
{
    if (!phoneme || !*phoneme)
        return MouthShape::Closed;
    // Only the first character counts: _, m, b and p close the mouth, the listed vowels open it,
    // o, u and w round it, and anything else gives a small mouth.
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
    SpeechThread::instance();
}

bool SpeechSynthesizer::hasVoice() const
{
    return SpeechThread::instance().sampleRate() > 0;
}

std::shared_ptr<SpeechStream> SpeechSynthesizer::start(const QString &text, const VoiceSettings &voice) const
{
    SpeechThread &thread = SpeechThread::instance();
    const int rate = thread.sampleRate();
    // Without espeak-ng the stream still carries a rate of 22050 for callers that read it, but no
    // audio is ever appended.
    auto stream = std::make_shared<SpeechStream>(rate > 0 ? rate : 22050);
    const QString said = text.left(kMaxCharacters);
    // Blank text, or no voice: the estimate finishes the stream before it is returned, so take
    // reports it done at once.
    if (rate <= 0 || said.trimmed().isEmpty()) {
        const Utterance estimate = estimateSpeech(said);
        for (const MouthCue &cue : estimate.cues)
            stream->addCue(cue);
        stream->finish(estimate.durationMs);
        return stream;
    }
    thread.submit(stream, said, voice);
    return stream;
}

Utterance SpeechSynthesizer::synthesize(const QString &text, const VoiceSettings &voice) const
{
    const std::shared_ptr<SpeechStream> stream = start(text, voice);
    stream->waitDone();
    Utterance utterance;
    utterance.sampleRate = stream->sampleRate();
    stream->take(utterance.pcm, utterance.cues, utterance.durationMs);
    return utterance;
}

// About the pace of the voice: a word opens and closes the mouth a few times.
Utterance estimateSpeech(const QString &text)
{
    Utterance utterance;
    const QString shown = text.left(SpeechSynthesizer::kMaxCharacters).simplified();
    if (shown.isEmpty())
        return utterance;
    constexpr int kMsPerCharacter = 65;
    // For example, 20 characters give 1300 ms. Twelve or fewer get the 800 ms floor.
    utterance.durationMs = std::clamp(static_cast<int>(shown.size()) * kMsPerCharacter, 800, 60000);
    for (int at = 0; at < utterance.durationMs; at += 120) {
        // Steps 0 to 5 give Small, Open, Closed, Open, Small, Closed, and the pattern repeats
        // every 720 ms.
        const MouthShape shape = (at / 120) % 3 == 2 ? MouthShape::Closed
            : (at / 120) % 2                         ? MouthShape::Open
                                                     : MouthShape::Small;
        utterance.cues.push_back({ at, shape });
    }
    // A last cue closes the mouth at the very end, even when the end falls between two 120 ms
    // steps.
    utterance.cues.push_back({ utterance.durationMs, MouthShape::Closed });
    return utterance;
}

} // namespace ombrel::linux_platform
