#pragma once

#include <QByteArray>
#include <QObject>
#include <QThread>

namespace ombrel::linux_platform {

// Plays 16-bit mono audio on the default output as it arrives. The device is driven from a thread of its
// own, so talking to the sound server never holds up the caller. Without a usable output device it plays
// nothing and says so: callers then time things by the audio's length instead.
class AudioOutput final : public QObject
{
public:
    explicit AudioOutput(QObject *parent = nullptr);
    ~AudioOutput() override;

    // Opens the output (ending what played before); false when no sound can be heard.
    bool start(int sampleRate);
    // Adds audio after what was written before; it is handed to the device as the device makes room.
    void write(const QByteArray &pcm);
    // start and write at once.
    bool play(const QByteArray &pcm, int sampleRate);
    // Ends at once, dropping what the device still holds.
    void stop();

    // How much audio the device holds at most, which is how late stop can be.
    static constexpr int kBufferMs = 160;

private:
    class Player;

    QThread m_thread;
    Player *m_player = nullptr;
};

} // namespace ombrel::linux_platform
