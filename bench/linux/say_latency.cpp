// From "ombrel --say" to the first sound, with Ombrel running: the time from starting the command to the
// first audio sample that reaches the sound server, with the character shown and with it hidden (it is
// then shown for the sentence first). Beside it the same from a D-Bus call made in this process, which
// leaves out the command's own start, and how long the command runs. The figures include the recorder's
// own delay (its fragments are 5 ms). Sets up its own session bus, a silent sound server (PulseAudio with
// a null sink) and a temporary home, and runs Ombrel offscreen.
//   bench_say_latency [rounds]     (needs dbus-daemon, pulseaudio and parec)
#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// Bus name, object path and interface of the running program; the bench calls Say on them and
// waits for the name to be registered before it measures anything.
const QString kService = QStringLiteral("io.github.ombrel.Ombrel");
const QString kPath = QStringLiteral("/io/github/ombrel/Ombrel");
const QString kInterface = QStringLiteral("io.github.ombrel.Ombrel1");
// A signed 16-bit sample whose magnitude exceeds this counts as sound; anything within plus or
// minus this is treated as the null sink's silence.
constexpr short kLoud = 300;

// Polls the condition and, between polls, handles events for up to 5 ms and then sleeps 1 ms, so
// the recorder's readyRead signals and D-Bus replies are delivered while waiting. The condition is
// checked before the deadline, so one that is already true returns true even with ms at 0.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// A helper process of the bench, ended with it.
struct Helper
{
    QProcess process;
    // Terminates the process, kills it if it has not ended after 5 s, then waits again so it has
    // exited before the QProcess is destroyed. In main, recorder is declared after sound, so it
    // ends first.
    ~Helper()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
};

// Reads the silent sink's monitor and notes when the first loud sample of a round comes in.
class Ear
{
public:
    // Keeps a reference to the recorder, which must outlive the Ear. Every time it reports is in
    // nanoseconds on the clock started here, so start times taken with nowNs and first-sound times
    // can be subtracted directly.
    explicit Ear(QProcess &recorder)
        : m_recorder(recorder)
    {
        m_clock.start();
        QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, [this] { read(); });
    }
    // Interprets the stream as 16-bit samples, matching parec's s16le mono output. Only whole
    // samples are examined and the odd byte is kept for the next read: with 7 bytes pending, whole
    // is 6, three samples are checked and one byte stays, so a sample split across reads is not
    // misaligned.
    void read()
    {
        m_pending += m_recorder.readAllStandardOutput();
        const qsizetype whole = m_pending.size() / 2 * 2;
        const auto *samples = reinterpret_cast<const short *>(m_pending.constData());
        for (qsizetype i = 0; i < whole / 2; ++i) {
            if (samples[i] > kLoud || samples[i] < -kLoud) {
                // Each loud sample moves the last-sound time, but only the first loud sample after
                // listen() sets the first-sound time.
                m_lastLoudNs = m_clock.nsecsElapsed();
                if (m_firstLoudNs < 0)
                    m_firstLoudNs = m_lastLoudNs;
            }
        }
        m_pending.remove(0, whole);
    }
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }
    // Starts a round: forgets the sound heard so far.
    void listen() { m_firstLoudNs = -1; }
    // -1 means nothing loud since the last listen().
    qint64 firstLoudNs() const { return m_firstLoudNs; }
    // Nothing loud for this long.
    bool quietFor(qint64 ms) const { return nowNs() - m_lastLoudNs > ms * 1000000; }

private:
    QProcess &m_recorder;
    QElapsedTimer m_clock;
    // Bytes read but not yet examined, at most one.
    QByteArray m_pending;
    qint64 m_firstLoudNs = -1;
    // Starts at 0, so before any sound quietFor counts from the Ear's creation.
    qint64 m_lastLoudNs = 0;
};

// Round times in milliseconds for one measure.
struct Figures
{
    std::vector<double> ms;
    // Sorts a copy. The median is the element at size/2, the upper middle for an even count: with
    // 4 values it is the third smallest.
    void print(const char *what) const
    {
        if (ms.empty()) {
            std::printf("%s: no round heard\n", what);
            return;
        }
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
        std::printf("%s: median %.1f ms, mean %.1f ms, min %.1f ms, max %.1f ms (%zu rounds)\n", what,
            sorted[sorted.size() / 2], mean, sorted.front(), sorted.back(), sorted.size());
    }
};

// Writes the profile into the temporary data home with ShowAssistant set to 1 or 0 from shown. If
// the file cannot be opened it returns silently and the pass runs with whatever file is there.
void writeProfile(const QString &path, bool shown)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QStringLiteral("[Assistant]\nRandomAssistants=0\nSoundEffect=0\nAssistant=0\nBallonEffect=1\n"
                              "SpeakTime=0\nShowAssistant=%1\n[Play VCD]\nAutoPlayVCD=0\nHideAfterPlay=1\n"
                              "EjectCDAfterClose=1\nCloseAfterEjection=1\nOpenDataCD=0\n[StartUp]\nRunAtStartup=0\n"
                              "Time=0\nData=0\nText=0\nTextToSpeak=Welcome to ombrel 1.0\n[Timer]\nOption=0\n"
                              "TimerTime=00:00:00\nEnable&Disable=0\nApplicatonPath=/bin/true\n")
                   .arg(shown ? 1 : 0)
                   .toUtf8());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Values below 1, including text that toInt reads as 0, become 1. Each pass runs twice this
    // many rounds, half by command and half by D-Bus call.
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    // A missing tool is reported and the bench exits with 0.
    for (const char *tool : { "dbus-daemon", "pulseaudio", "parec" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("%s is not installed; nothing measured\n", tool);
            return 0;
        }
    }

    // Everything the children write lives under this directory, which is removed when main
    // returns.
    const QTemporaryDir work;
    const QString home = work.path() + QStringLiteral("/home");
    const QString runtime = work.path() + QStringLiteral("/run");
    const QString pulse = work.path() + QStringLiteral("/pulse");
    QDir().mkpath(home + QStringLiteral("/.local/share/ombrel"));
    QDir().mkpath(runtime);
    QDir().mkpath(pulse);
    // Both runtime directories are made accessible only to the owner, as the XDG runtime directory
    // rules require.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(pulse, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // One environment is shared by the sound server, the recorder, the program and every --say
    // command.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), pulse);
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), pulse);
    // Points at the socket that the sound server below loads, so parec and the program reach that
    // server and not the user's.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + pulse + QStringLiteral("/native"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A path under the work directory that nothing creates.
    environment.insert(QStringLiteral("OMBREL_CD_DEVICE"), work.path() + QStringLiteral("/no-disc.iso"));
    // A system bus address on which nothing listens.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
        QStringLiteral("unix:path=") + work.path() + QStringLiteral("/none"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("SESSION_MANAGER"));

    const ombrel::test::PrivateBus bus;
    if (!bus.started()) {
        std::printf("the session bus did not start: %s\n", qUtf8Printable(bus.problem()));
        return 1;
    }
    const QString address = bus.address();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    // A connection of this process to the private bus, used for the direct Say calls and for the
    // name check.
    QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("bench"));

    Helper sound;
    sound.process.setProcessEnvironment(environment);
    // No default configuration, stays in the foreground so the Helper owns it, never exits when
    // idle, anonymous access on the socket, and a null sink named silent whose monitor the
    // recorder reads.
    sound.process.start(QStringLiteral("pulseaudio"),
        { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"), QStringLiteral("-L"),
            QStringLiteral("module-native-protocol-unix socket=%1/native auth-anonymous=1").arg(pulse),
            QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=silent") });
    // The socket file appears once the server is listening.
    if (!waitFor([&] { return QFile::exists(pulse + QStringLiteral("/native")); }, 20000)) {
        std::printf("the sound server did not start\n");
        return 1;
    }
    Helper recorder;
    recorder.process.setProcessEnvironment(environment);
    // Records the silent sink's monitor as 22050 Hz mono s16le with 5 ms fragments, the format
    // Ear::read expects.
    recorder.process.start(QStringLiteral("parec"),
        { QStringLiteral("-d"), QStringLiteral("silent.monitor"), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
            QStringLiteral("--latency-msec=5") });
    Ear ear(recorder.process);

    // First pass with the character shown, then hidden; each pass writes its profile, starts a new
    // program and ends it when the Helper goes out of scope.
    for (const bool shown : { true, false }) {
        writeProfile(home + QStringLiteral("/.local/share/ombrel/OBv10.ini"), shown);
        Helper ombrel;
        ombrel.process.setProcessEnvironment(environment);
        ombrel.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ombrel.process.setStandardOutputFile(QProcess::nullDevice());
        ombrel.process.start(QStringLiteral(OMBREL_PROGRAM), {});
        if (!waitFor([&] { return connection.interface()->isServiceRegistered(kService).value(); }, 60000)) {
            std::printf("Ombrel did not take its name\n");
            return 1;
        }
        // The first sentence loads the voice.
        connection.call(QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Say"))
            << QStringLiteral("Warming up"));
        // Waits until the warm-up sentence has been heard and then 1.5 s of quiet, so its sound is
        // not taken as a round's first sample.
        waitFor([&] { return ear.firstLoudNs() >= 0 && ear.quietFor(1500); }, 30000);

        Figures command;
        Figures call;
        Figures commandRuns;
        // Even rounds run the command and odd rounds make the D-Bus call, so both measures
        // alternate under the same conditions.
        for (int round = 0; round < 2 * rounds; ++round) {
            // The previous sentence must be over before listen() resets the first-sound time.
            waitFor([&] { return ear.quietFor(1500); }, 30000);
            ear.listen();
            // Taken on the Ear's clock, the same clock as the first-sound time and the command's
            // end.
            const qint64 start = ear.nowNs();
            qint64 ended = -1;
            QProcess say;
            if (round % 2 == 0) {
                say.setProcessEnvironment(environment);
                QObject::connect(&say, &QProcess::finished, [&] { ended = ear.nowNs(); });
                say.start(QStringLiteral(OMBREL_PROGRAM), { QStringLiteral("--say"), QStringLiteral("Ready") });
            } else {
                // Asynchronous, so the loop is not held by the reply and the recorder keeps being
                // read.
                connection.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Say"))
                    << QStringLiteral("Ready"));
            }
            // A round with no sound within 10 s is left out, so a measure can have fewer entries
            // than rounds.
            if (!waitFor([&] { return ear.firstLoudNs() >= 0; }, 10000))
                continue;
            // For example, a start at 2,000,000,000 ns and the first loud sample at 2,150,000,000
            // ns give 150.0 ms.
            const double ms = double(ear.firstLoudNs() - start) / 1e6;
            (round % 2 == 0 ? command : call).ms.push_back(ms);
            // The command's run time is only counted if it finished within 10 s.
            if (round % 2 == 0 && waitFor([&] { return ended >= 0; }, 10000))
                commandRuns.ms.push_back(double(ended - start) / 1e6);
        }
        QFile load(QStringLiteral("/proc/loadavg"));
        // The first field of /proc/loadavg, the one-minute average, or "?" when the file cannot be
        // read.
        const QByteArray average = load.open(QIODevice::ReadOnly) ? load.readAll().split(' ').value(0) : "?";
        std::printf("character %s (load average %s on %d cores):\n",
            shown ? "shown" : "hidden (shown for the sentence)", average.constData(), QThread::idealThreadCount());
        command.print("  ombrel --say to the first audio sample");
        call.print("  D-Bus Say call to the first audio sample");
        commandRuns.print("  ombrel --say from start to exit");
    }
    return 0;
}
