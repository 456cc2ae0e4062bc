#include "platform/linux/speech/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <pulse/simple.h>
#include <thread>

namespace ombrel::linux_platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Written in small pieces, so that the position heard is known to within one of them.
constexpr int kPieceMs = 10;
// How long waitUntilOpen waits for the server's answer; one that takes longer counts as no server.
constexpr milliseconds kOpenWait { 1000 };
// How long the output's end waits for its streams to let go of the server.
constexpr milliseconds kEndWait { 1000 };
// While nothing is left to write, the position is read this often until it stops moving.
constexpr milliseconds kLookInterval { kPieceMs };
constexpr int kStillLooks = 3;
// Before the server has played anything it may already count a few ms as played; less than this is not
// taken as heard.
constexpr int kSurelyPlayedMs = 30;

} // namespace

// One stream to the server, from start to stop. Its thread does all the talking to the server; the
// caller hands it audio and reads back the position.
class AudioOutput::Stream final
{
public:
    explicit Stream(int sampleRate)
        : m_spec { PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate), 1 }
    {
    }

    void run();

    // False when no stream could be opened in time.
    bool waitOpen()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kOpenWait, [this] { return m_state != State::Opening; });
        return m_state == State::Open;
    }

    void write(const QByteArray &pcm)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_pending.append(pcm);
        }
        m_changed.notify_all();
    }

    void closeWhenPlayed()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closeWhenPlayed = true;
        }
        m_changed.notify_all();
    }

    void cancel()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_changed.notify_all();
    }

    // True once the thread has let go of the server.
    bool waitEnded(Clock::time_point until)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_until(lock, until, [this] { return m_state == State::Ended; });
    }

    int playedMs() const
    {
        const qint64 bytes = m_playedBytes;
        if (bytes < 0)
            return -1;
        return static_cast<int>(pa_bytes_to_usec(static_cast<std::uint64_t>(bytes), &m_spec) / 1000);
    }

private:
    enum class State
    {
        Opening,
        Open,
        Ended
    };

    void setState(State state)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_state = state;
        }
        m_changed.notify_all();
    }

    void play(pa_simple *server);

    const pa_sample_spec m_spec;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state = State::Opening;
    QByteArray m_pending;
    bool m_cancelled = false;
    bool m_closeWhenPlayed = false;
    // -1 while no sound can come out: before the stream is open and after it failed.
    std::atomic<qint64> m_playedBytes = -1;
};

void AudioOutput::Stream::run()
{
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(pa_usec_t { kBufferMs } * 1000, &m_spec));
    // Playing starts with the first sample, and again at once after running dry.
    buffer.prebuf = static_cast<std::uint32_t>(pa_frame_size(&m_spec));
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    pa_simple *const server
        = pa_simple_new(nullptr, "Ombrel", PA_STREAM_PLAYBACK, nullptr, "Ombrel", &m_spec, nullptr, &buffer, &error);
    if (server) {
        m_playedBytes = 0;
        setState(State::Open);
        play(server);
        pa_simple_free(server);
    }
    m_playedBytes = -1;
    setState(State::Ended);
}

void AudioOutput::Stream::play(pa_simple *server)
{
    const auto piece = static_cast<qsizetype>(pa_usec_to_bytes(pa_usec_t { kPieceMs } * 1000, &m_spec));
    int error = 0;
    qint64 written = 0;
    pa_usec_t lastLatency = 0;
    int stillLooks = 0;
    std::optional<Clock::time_point> allPlayedAt;
    for (;;) {
        QByteArray chunk;
        bool closing = false;
        {
            std::unique_lock lock(m_mutex);
            const auto ready = [this] { return m_cancelled || !m_pending.isEmpty(); };
            // Once the position stopped moving there is nothing to look at until more audio comes.
            if (stillLooks >= kStillLooks && !allPlayedAt)
                m_changed.wait(lock, ready);
            else
                m_changed.wait_for(lock, kLookInterval, ready);
            // Freeing the stream drops what the server still holds of it.
            if (m_cancelled)
                return;
            chunk = m_pending.left(piece);
            m_pending.remove(0, chunk.size());
            closing = m_closeWhenPlayed && m_pending.isEmpty();
        }
        if (!chunk.isEmpty()) {
            if (pa_simple_write(server, chunk.constData(), static_cast<size_t>(chunk.size()), &error) < 0)
                return;
            written += chunk.size();
            stillLooks = 0;
        }
        const pa_usec_t latency = pa_simple_get_latency(server, &error);
        if (latency == static_cast<pa_usec_t>(-1))
            return;
        const qint64 played = written - static_cast<qint64>(pa_usec_to_bytes(latency, &m_spec));
        if (played >= static_cast<qint64>(pa_usec_to_bytes(pa_usec_t { kSurelyPlayedMs } * 1000, &m_spec)))
            m_playedBytes = std::max<qint64>(m_playedBytes, std::min(played, written));
        stillLooks = chunk.isEmpty() && latency == lastLatency ? stillLooks + 1 : 0;
        lastLatency = latency;
        // Closing drops what the server still holds: a play ends once its last sample can have been heard.
        if (closing) {
            const Clock::time_point now = Clock::now();
            if (!allPlayedAt)
                allPlayedAt = now + std::chrono::microseconds(latency) + milliseconds(kPieceMs);
            if (now >= *allPlayedAt)
                return;
        }
    }
}

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
{
}

AudioOutput::~AudioOutput()
{
    stop();
    const Clock::time_point until = Clock::now() + kEndWait;
    for (const std::shared_ptr<Stream> &stream : m_ending)
        stream->waitEnded(until);
}

void AudioOutput::open(int sampleRate)
{
    stop();
    m_stream = std::make_shared<Stream>(sampleRate);
    std::thread([stream = m_stream] { stream->run(); }).detach();
}

bool AudioOutput::waitUntilOpen()
{
    if (m_stream && m_stream->waitOpen())
        return true;
    stop();
    return false;
}

bool AudioOutput::start(int sampleRate)
{
    open(sampleRate);
    return waitUntilOpen();
}

void AudioOutput::write(const QByteArray &pcm)
{
    if (m_stream && !pcm.isEmpty())
        m_stream->write(pcm);
}

bool AudioOutput::play(const QByteArray &pcm, int sampleRate)
{
    if (pcm.isEmpty() || !start(sampleRate))
        return false;
    write(pcm);
    m_stream->closeWhenPlayed();
    return true;
}

void AudioOutput::stop()
{
    std::erase_if(m_ending, [](const std::shared_ptr<Stream> &stream) { return stream->waitEnded(Clock::now()); });
    if (!m_stream)
        return;
    m_stream->cancel();
    m_ending.push_back(std::move(m_stream));
    m_stream.reset();
}

int AudioOutput::playedMs() const
{
    return m_stream ? m_stream->playedMs() : -1;
}

} // namespace ombrel::linux_platform
