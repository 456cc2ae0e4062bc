/*
 * Starts a private PulseAudio server for tests, asks it about its streams through pactl, and
 * records what its null sink plays through parec. The constructor checks for the programs, points
 * this process's XDG_RUNTIME_DIR and HOME into a temporary folder, starts pulseaudio in the
 * foreground, and waits for its socket to appear. It sets m_missing on any failure. pactl and
 * parec are started later and inherit that environment, so they reach this server. SinkRecorder
 * reads raw 16-bit mono samples and times the first one above the noise level from its last reset.
 */
#include "SoundServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdint>
#include <cstring>

namespace ombrel::test {

namespace {

// Waits up to 10 s and returns false on a timeout, a crash or a non-zero exit. The output is
// filled only on success.
bool runPactl(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return false;
    if (output)
        *output = pactl.readAllStandardOutput();
    return true;
}

} // namespace

SoundServer::SoundServer()
{
    // Each missing program returns before anything is started, so the destructor later finds the
    // server not running.
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
        m_missing = "pulseaudio";
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        m_missing = "pactl";
        return;
    }
    QDir(m_runtime.path()).mkpath(QStringLiteral("home"));
    // Set before the server starts, so the server and every later pactl or parec inherit them. The
    // socket path checked below lies under this folder.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    qputenv("HOME", (m_runtime.path() + QStringLiteral("/home")).toLocal8Bit());
    // Without this, clients would go to a server named in the environment instead of the socket in
    // the private runtime folder.
    qunsetenv("PULSE_SERVER");
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // "-n" loads no default configuration, so the only modules are the named null sink and the
    // unix socket protocol. An idle time of -1 keeps the server alive with no clients.
    m_server.start(QStringLiteral("pulseaudio"),
        { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=0"),
            QStringLiteral("--load=module-null-sink sink_name=") + sinkName(),
            QStringLiteral("--load=module-native-protocol-unix") });
    const QString socket = m_runtime.path() + QStringLiteral("/pulse/native");
    QDeadlineTimer deadline(20000);
    // waitForFinished(50) serves as a 50 ms pause that ends early if the server exits. The loop
    // ends when the socket appears, after 20 s, or when the process stops.
    while (!QFile::exists(socket) && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning)
        m_server.waitForFinished(50);
    if (!QFile::exists(socket))
        m_missing = "a running pulseaudio";
}

SoundServer::~SoundServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Asks politely first, kills after 5 s, then waits again so the process is reaped.
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(5000);
}

int SoundServer::streamsPlaying() const
{
    QByteArray listing;
    if (!runPactl({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs") }, &listing))
        return -1;
    listing = listing.trimmed();
    // One line per stream. The trim drops the final newline, so two streams give one '\n' plus
    // one, which is 2.
    return listing.isEmpty() ? 0 : static_cast<int>(listing.count('\n')) + 1;
}

bool SoundServer::suspendSink(bool suspended) const
{
    return runPactl(
        { QStringLiteral("suspend-sink"), sinkName(), suspended ? QStringLiteral("1") : QStringLiteral("0") });
}

SinkRecorder::SinkRecorder()
{
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return;
    // A short fragment, so that a sound is seen soon after the sink played it.
    m_parec.start(QStringLiteral("parec"),
        { QStringLiteral("--device=") + SoundServer::sinkName() + QStringLiteral(".monitor"), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
            QStringLiteral("--latency-msec=5") });
    // reset() runs after start, so output produced before construction finished is discarded and
    // the clock starts here.
    m_parec.waitForStarted(10000);
    reset();
}

SinkRecorder::~SinkRecorder()
{
    if (m_parec.state() == QProcess::NotRunning)
        return;
    // parec is killed outright, with no terminate first.
    m_parec.kill();
    m_parec.waitForFinished(5000);
}

void SinkRecorder::reset()
{
    m_parec.readAllStandardOutput();
    m_rest.clear();
    m_since.start();
    m_heardAtNs = -1;
}

bool SinkRecorder::heard()
{
    // Once a sound is found, the result stays true and nothing more is read until reset().
    if (m_heardAtNs >= 0)
        return true;
    const QByteArray pcm = m_rest + m_parec.readAllStandardOutput();
    // A read may end inside a sample.
    m_rest = pcm.size() % 2 ? pcm.right(1) : QByteArray();
    for (qsizetype at = 0; at + 1 < pcm.size(); at += 2) {
        std::int16_t sample = 0;
        // memcpy reads the sample without assuming the byte array is aligned for int16.
        std::memcpy(&sample, pcm.constData() + at, sizeof sample);
        // Above the least bit or two that resampling may leave in silence.
        if (sample > 8 || sample < -8) {
            // The time is when this poll found the sample, so it can lag the actual playback by up
            // to one polling interval.
            m_heardAtNs = m_since.nsecsElapsed();
            return true;
        }
    }
    return false;
}

} // namespace ombrel::test
