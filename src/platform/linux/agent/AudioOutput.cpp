#include "platform/linux/agent/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace ombrel::linux_platform {

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
{
}

AudioOutput::~AudioOutput()
{
    stop();
}

bool AudioOutput::play(const QByteArray &pcm, int sampleRate)
{
    stop();
    if (pcm.isEmpty())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    m_pcm = pcm;
    m_buffer.setBuffer(&m_pcm);
    if (!m_buffer.open(QIODevice::ReadOnly))
        return false;
    m_sink = new QAudioSink(device, format, this);
    m_sink->start(&m_buffer);
    // A sink without a device fails here without any state change signal: look at once.
    if (m_sink->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void AudioOutput::stop()
{
    if (m_sink) {
        m_sink->stop();
        m_sink->deleteLater();
        m_sink = nullptr;
    }
    if (m_buffer.isOpen())
        m_buffer.close();
}

} // namespace ombrel::linux_platform
