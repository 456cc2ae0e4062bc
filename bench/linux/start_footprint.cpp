// Starts the real Ombrel on a private Xvfb display with a tint2 panel and prints: the time from start
// to its icon being embedded in the notification area (several runs), then its resident memory after
// 60 s idle and the CPU it used over that minute. Needs Xvfb, tint2 and xwininfo; prints, never asserts.
//   bench_start_footprint [path/to/ombrel] [idle seconds]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// A whole session: display, panel, temporary home. Ended with the object.
class Session
{
public:
    // Any failure before the display number is read leaves m_display empty, so ok() is false. The
    // removed variables would send children to the user's own display, Qt platform, session bus or
    // session manager.
    explicit Session(const QString &home)
    {
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER" })
            m_env.remove(QString::fromLatin1(name));
        m_env.insert(QStringLiteral("HOME"), home);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        QDir(home).mkpath(QStringLiteral("run"));
        QFile::setPermissions(
            home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Xvfb's -displayfd writes the display number it chose to the write end of this pipe.
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_xvfb.setProgram(QStringLiteral("Xvfb"));
        m_xvfb.setArguments({ QStringLiteral("-displayfd"), QString::number(ends[1]), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        // Clears close-on-exec on the write end in the child, so Xvfb inherits the descriptor it
        // was told to write to.
        m_xvfb.setChildProcessModifier([fd = ends[1]] { ::fcntl(fd, F_SETFD, 0); });
        m_xvfb.start();
        ::close(ends[1]);
        char buffer[16] = {};
        // Blocks until Xvfb writes the number or every write end is closed; 0 or less means no
        // number came. A buffer of "1\n" gives the display ":1".
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer - 1);
        ::close(ends[0]);
        if (got <= 0)
            return;
        m_display = QStringLiteral(":") + QString::fromLatin1(buffer).trimmed();
        m_env.insert(QStringLiteral("DISPLAY"), m_display);
        m_panel.setProcessEnvironment(m_env);
        m_panel.start(QStringLiteral("tint2"), { QStringLiteral("-c"), QStringLiteral("/etc/xdg/tint2/tint2rc") });
        // The panel is up once its window is.
        waitFor([this] { return tree().contains("\"tint2\""); }, 10000);
    }
    ~Session()
    {
        // The panel is ended before the display it runs on, with up to 3 s for each.
        for (QProcess *process : { &m_panel, &m_xvfb }) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }
    bool ok() const { return !m_display.isEmpty(); }
    const QProcessEnvironment &environment() const { return m_env; }

    // Lists every window of this session's display; empty if xwininfo fails or takes more than 3
    // s.
    QByteArray tree() const
    {
        QProcess info;
        info.setProcessEnvironment(m_env);
        info.start(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
        info.waitForFinished(3000);
        return info.readAllStandardOutput();
    }
    // True once a window of Ombrel's sits inside the panel's window.
    bool iconEmbedded() const
    {
        // A line naming the tint2 window opens a region; later lines indented deeper belong to it,
        // and the first line indented no deeper ends it. For example, with the panel at indent 5,
        // a line at 8 is inside and the next line at 5 closes the region.
        const QList<QByteArray> lines = tree().split('\n');
        int panelIndent = -1;
        for (const QByteArray &line : lines) {
            const int indent = static_cast<int>(line.size() - line.trimmed().size());
            if (line.contains("(\"tint2\"")) {
                panelIndent = indent;
                continue;
            }
            if (panelIndent >= 0 && indent <= panelIndent)
                panelIndent = -1;
            if (panelIndent >= 0 && line.contains("(\"ombrel\" \"ombrel\")"))
                return true;
        }
        return false;
    }
    // Sleeps 2 ms between checks without handling events; with ms at 0 or less it returns false
    // without checking.
    template<typename Condition> static bool waitFor(Condition condition, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            if (condition())
                return true;
            QThread::msleep(2);
        }
        return false;
    }

private:
    QProcessEnvironment m_env;
    QProcess m_xvfb;
    QProcess m_panel;
    QString m_display;
};

long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Splits after the last ')' because the process name may contain spaces or parentheses; the +2
    // skips the ") " after it. Returns clock ticks, or -1 if the file cannot be opened.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// The VmRSS value in kB, or -1 when the file or the line is missing.
long long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void writeProfile(const QString &home)
{
    // An unwritable profile is skipped silently and the program starts without it.
    QDir(home).mkpath(QStringLiteral(".local/share/ombrel"));
    QFile profile(home + QStringLiteral("/.local/share/ombrel/OBv10.ini"));
    if (!profile.open(QIODevice::WriteOnly))
        return;
    // The character shown, no greetings, nothing at login.
    profile.write("[Assistant]\nShowAssistant=1\nSpeakTime=0\nSoundEffect=0\n"
                  "[StartUp]\nRunAtStartup=0\nTime=0\nData=0\nText=0\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Line buffering makes each run's line appear at once even when the output is piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/../src/ombrel");
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 60;
    constexpr int kRuns = 5;

    QTemporaryDir home;
    writeProfile(home.path());
    Session session(home.path());
    if (!session.ok()) {
        std::printf("no Xvfb display could be started\n");
        return 1;
    }

    std::vector<qint64> startTimes;
    // Runs kRuns + 1 times: run 0 warms up and is not counted, and only the last run is kept alive
    // for the idle measurement.
    for (int run = 0; run <= kRuns; ++run) {
        QProcess ombrel;
        ombrel.setProcessEnvironment(session.environment());
        ombrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer sinceStart;
        sinceStart.start();
        ombrel.start(program, {});
        if (!Session::waitFor([&] { return session.iconEmbedded(); }, 10000)) {
            std::printf("run %d: the icon did not appear within 10 s\n", run);
            return 1;
        }
        const qint64 ms = sinceStart.elapsed();
        // The first run warms the file cache and is not counted.
        if (run > 0)
            startTimes.push_back(ms);
        std::printf("run %d: start to icon %lld ms%s\n", run, static_cast<long long>(ms),
            run == 0 ? " (warm-up: the panel may still be starting)" : "");
        if (run < kRuns) {
            ombrel.terminate();
            ombrel.waitForFinished(5000);
            // Waits for the icon to leave the panel so the next run does not see the old one.
            Session::waitFor([&] { return !session.iconEmbedded(); }, 5000);
            continue;
        }
        const qint64 pid = ombrel.processId();
        const long long before = cpuTicks(pid);
        QElapsedTimer idle;
        idle.start();
        Session::waitFor([] { return false; }, idleSeconds * 1000);
        const long long after = cpuTicks(pid);
        const double seconds = idle.elapsed() / 1000.0;
        // For example, 30 ticks at 100 ticks per second over 60 s is 0.3 s of CPU, that is 0.5 %
        // of one core.
        const double cpu = 100.0 * (after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
        std::printf("resident memory after %d s idle: %.1f MB\n", idleSeconds, residentKb(pid) / 1024.0);
        std::printf("CPU over that time: %.2f %% of one core\n", cpu);
        ombrel.terminate();
        ombrel.waitForFinished(5000);
    }
    // With 5 counted runs the median is the third time.
    std::sort(startTimes.begin(), startTimes.end());
    std::printf("start to icon: median %lld ms, best %lld ms, worst %lld ms over %d runs\n",
        static_cast<long long>(startTimes[startTimes.size() / 2]), static_cast<long long>(startTimes.front()),
        static_cast<long long>(startTimes.back()), kRuns);
    return 0;
}
