#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>

class QAudioSink;

namespace ombrel::linux_platform {

// Plays 16-bit mono audio held in memory on the default output. Without a usable output device it
// plays nothing and says so: callers then time things by the audio's length instead.
class AudioOutput final : public QObject
{
public:
    explicit AudioOutput(QObject *parent = nullptr);
    ~AudioOutput() override;

    // Starts playing (ending what played before); false when no sound can be heard.
    bool play(const QByteArray &pcm, int sampleRate);
    void stop();

private:
    QAudioSink *m_sink = nullptr;
    QBuffer m_buffer;
    QByteArray m_pcm;
};

} // namespace ombrel::linux_platform
