/*
 * Plays 16-bit mono PCM on the default audio output from a thread of its own. AudioOutput stays on
 * the caller's thread and forwards start, write and stop to a Player moved onto m_thread. The
 * calls are queued, so they run there in the order they were made. Player owns the QAudioSink and
 * keeps unplayed bytes in m_pending with a read offset. A timer tops up the sink's buffer until
 * all of them are written. The destructor deletes the Player on its own thread before stopping
 * that thread.
 */
#include "platform/linux/assistant/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

namespace ombrel::linux_platform {

namespace {

QAudioFormat monoFormat(int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

// Lives on the output's thread; everything the output is asked arrives here queued, in order.
class AudioOutput::Player final : public QObject
{
public:
    // Feeds four times per buffer length.
    Player()
    {
        // Often enough that the device never runs dry while its buffer still holds audio.
        m_feedTimer.setInterval(kBufferMs / 4);
        connect(&m_feedTimer, &QTimer::timeout, this, &Player::feed);
    }

    void start(const QAudioDevice &device, int sampleRate)
    {
        // Drops any earlier sink and the audio it had not played yet.
        stop();
        const QAudioFormat format = monoFormat(sampleRate);
        m_sink = new QAudioSink(device, format, this);
        // bytesForDuration takes microseconds, hence the factor of 1000.
        m_sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        // Push mode: the returned device is written to by feed.
        m_device = m_sink->start();
        // On failure the sink is dropped, so later writes are silently ignored.
        if (!m_device || m_sink->error() != QAudio::NoError)
            stop();
    }

    void write(const QByteArray &pcm)
    {
        if (!m_sink)
            return;
        m_pending.append(pcm);
        feed();
    }

    void stop()
    {
        m_feedTimer.stop();
        m_pending.clear();
        m_offset = 0;
        m_device = nullptr;
        if (m_sink) {
            // reset discards the audio already in the sink's buffer, so playback stops at once.
            m_sink->reset();
            m_sink->stop();
            m_sink->deleteLater();
            m_sink = nullptr;
        }
    }

private:
    void feed()
    {
        if (!m_sink || !m_device)
            return;
        // Writes only as much as the sink has room for; with 4000 bytes free and 10000 left, 4000
        // are written.
        const qsizetype room = std::min<qsizetype>(m_sink->bytesFree(), m_pending.size() - m_offset);
        if (room > 0) {
            const qint64 written = m_device->write(m_pending.constData() + m_offset, room);
            if (written > 0)
                m_offset += written;
        }
        // Everything is written, so the timer sleeps until the next write.
        if (m_offset >= m_pending.size()) {
            m_pending.clear();
            m_offset = 0;
            m_feedTimer.stop();
            return;
        }
        // Dropping what was played only now and then keeps the copying small.
        if (m_offset > 1024 * 1024) {
            // Compacts the buffer only after more than 1 MiB has been played.
            m_pending.remove(0, m_offset);
            m_offset = 0;
        }
        if (!m_feedTimer.isActive())
            m_feedTimer.start();
    }

    QAudioSink *m_sink = nullptr;
    QIODevice *m_device = nullptr;
    QTimer m_feedTimer { this };
    QByteArray m_pending;
    qsizetype m_offset = 0;
};

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
    , m_player(new Player)
{
    m_thread.setObjectName(QStringLiteral("audio output"));
    m_player->moveToThread(&m_thread);
    m_thread.start();
}

AudioOutput::~AudioOutput()
{
    Player *player = m_player;
    // Blocks until the Player, and with it the sink, is destroyed on its own thread. Only then is
    // the thread stopped and joined.
    QMetaObject::invokeMethod(
        player, [player] { delete player; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool AudioOutput::start(int sampleRate)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // The device and the format are checked here, so this failure is reported to the caller. A
    // failure later inside Player::start is not reported.
    if (device.isNull() || !device.isFormatSupported(monoFormat(sampleRate)))
        return false;
    Player *player = m_player;
    // Queued after the stop above, so the player's thread runs them in that order.
    QMetaObject::invokeMethod(player, [player, device, sampleRate] { player->start(device, sampleRate); });
    return true;
}

void AudioOutput::write(const QByteArray &pcm)
{
    if (pcm.isEmpty())
        return;
    Player *player = m_player;
    QMetaObject::invokeMethod(player, [player, pcm] { player->write(pcm); });
}

bool AudioOutput::play(const QByteArray &pcm, int sampleRate)
{
    if (pcm.isEmpty() || !start(sampleRate))
        return false;
    // Queued behind the start, so the data reaches the new sink.
    write(pcm);
    return true;
}

void AudioOutput::stop()
{
    Player *player = m_player;
    // Like every call here, it only queues the work and returns before the audio has stopped.
    QMetaObject::invokeMethod(player, [player] { player->stop(); });
}

} // namespace ombrel::linux_platform
