#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>
#include <vector>

namespace ombrel::linux_platform {

// Plays 16-bit mono audio on the sound server (PulseAudio, or PipeWire's PulseAudio service) as it arrives,
// and tells how much of it has been heard. Each start opens a stream that a thread of its own writes, so
// waiting for the server never holds up the caller. Without a sound server it plays nothing and says so:
// callers then time things by the audio's length instead.
class AudioOutput final : public QObject
{
public:
    explicit AudioOutput(QObject *parent = nullptr);
    ~AudioOutput() override;

    // Begins opening the output for audio at this rate, ending what played before; returns at once.
    void open(int sampleRate);
    // Waits until what open began is done; false when no sound can be heard.
    bool waitUntilOpen();
    // open and waitUntilOpen at once.
    bool start(int sampleRate);
    // Adds audio after what was written before; it is handed to the server as the server makes room.
    void write(const QByteArray &pcm);
    // start and write at once; the output closes by itself once the sound has been played.
    bool play(const QByteArray &pcm, int sampleRate);
    // Ends at once, dropping what the server still holds.
    void stop();
    // How much of the audio written since start has come out of the server, in ms: 0 until its first sample.
    int playedMs() const;

    // How much audio the server holds at most ahead of what is heard, beside its own output's latency.
    static constexpr int kBufferMs = 160;

private:
    class Stream;

    std::shared_ptr<Stream> m_stream;
    // Streams told to stop whose thread may still be letting go of the server.
    std::vector<std::shared_ptr<Stream>> m_ending;
};

} // namespace ombrel::linux_platform
