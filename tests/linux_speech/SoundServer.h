#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace ombrel::test {

// A private PulseAudio whose only output is a null sink, in a runtime folder and home of its own. Points
// this process at it (XDG_RUNTIME_DIR, HOME), so make it before anything in the process talks to a sound
// server. missing() names what is not there when it could not be started.
class SoundServer final
{
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    const char *missing() const { return m_missing; }
    static QString sinkName() { return QStringLiteral("ombrel_test"); }
    // How many streams play into the server now, or -1 when that cannot be told.
    int streamsPlaying() const;
    // Stops or resumes the sink: while it is stopped, nothing written to it is played.
    bool suspendSink(bool suspended) const;

private:
    QTemporaryDir m_runtime;
    QProcess m_server;
    const char *m_missing = nullptr;
};

// Records what the sink plays, through its monitor, and tells when the first sound (a sample that is not
// silence) came out. Needs a SoundServer and parec.
class SinkRecorder final
{
public:
    SinkRecorder();
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder &) = delete;
    SinkRecorder &operator=(const SinkRecorder &) = delete;

    // Recording; false when parec could not start.
    bool running() const { return m_parec.state() == QProcess::Running; }
    // Forgets what was heard and starts the clock that heardAtNs counts from.
    void reset();
    // Reads what the monitor gave since the last call; true once a sound was heard since reset.
    bool heard();
    // When the first sound arrived, in nanoseconds after reset, or -1.
    qint64 heardAtNs() const { return m_heardAtNs; }

private:
    QProcess m_parec;
    QByteArray m_rest;
    QElapsedTimer m_since;
    qint64 m_heardAtNs = -1;
};

} // namespace ombrel::test
