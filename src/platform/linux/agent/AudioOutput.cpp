/*
 * Plays in-memory 16-bit mono PCM by pushing it into a QAudioSink. play() opens a sink at the
 * given rate, write() queues the bytes, and feed() hands over as much as the sink has room for,
 * rearming a timer until nothing is pending. start() calls stop() first, which drops the sink and
 * any unplayed bytes, so each play cuts off the one before it.
 */
#include "platform/linux/agent/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace ombrel::linux_platform {

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
{
    // Often enough that the device never runs dry while its buffer still holds audio.
    m_feedTimer.setInterval(kBufferMs / 4);
    connect(&m_feedTimer, &QTimer::timeout, this, &AudioOutput::feed);
}

AudioOutput::~AudioOutput()
{
    stop();
}

bool AudioOutput::start(int sampleRate)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    m_sink = new QAudioSink(device, format, this);
    // The sink's buffer holds kBufferMs of audio, the span the feed interval is sized against.
    m_sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
    m_device = m_sink->start();
    // A sink without a device fails here without any state change signal: look at once.
    if (!m_device || m_sink->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void AudioOutput::write(const QByteArray &pcm)
{
    if (!m_sink || pcm.isEmpty())
        return;
    m_pending.append(pcm);
    feed();
}

bool AudioOutput::play(const QByteArray &pcm, int sampleRate)
{
    if (pcm.isEmpty() || !start(sampleRate))
        return false;
    write(pcm);
    return true;
}

void AudioOutput::stop()
{
    m_feedTimer.stop();
    m_pending.clear();
    m_offset = 0;
    m_device = nullptr;
    if (m_sink) {
        m_sink->reset();
        m_sink->stop();
        m_sink->deleteLater();
        m_sink = nullptr;
    }
}

void AudioOutput::feed()
{
    if (!m_sink || !m_device)
        return;
    // Writes no more than the sink can take now and no more than is still pending; e.g. 4000 bytes
    // free with 10000 pending writes 4000.
    const qsizetype room = std::min<qsizetype>(m_sink->bytesFree(), m_pending.size() - m_offset);
    if (room > 0) {
        const qint64 written = m_device->write(m_pending.constData() + m_offset, room);
        // A short or failed write leaves the offset where it stopped, to be retried on the next
        // tick.
        if (written > 0)
            m_offset += written;
    }
    // Everything has been handed over, so the buffer is emptied and the timer stops until the next
    // write.
    if (m_offset >= m_pending.size()) {
        m_pending.clear();
        m_offset = 0;
        m_feedTimer.stop();
    } else {
        // Dropping what was played only now and then keeps the copying small.
        if (m_offset > 1024 * 1024) {
            m_pending.remove(0, m_offset);
            m_offset = 0;
        }
        if (!m_feedTimer.isActive())
            m_feedTimer.start();
    }
}

} // namespace ombrel::linux_platform
