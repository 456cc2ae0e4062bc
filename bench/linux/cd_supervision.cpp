// The cost of the CD supervision on a Video CD image, as the GUI thread feels it:
//  - one PollCD with no change, 500 times;
//  - the GUI thread's longest stall while the disc is inserted, played to its end in mpv and ejected, with
//    the real tick source, event loop and drive (a 2 ms QTimer heartbeat notes every gap);
//  - the CPU of the process over a stretch of plain supervision.
// The image is OMBREL_CD_DEVICE, or one made here by ffmpeg and vcdimager.
// Usage: bench_cd_supervision [seconds of plain supervision, default 60]
#include "FakePlatform.h"
#include "platform/linux/base/LinuxClock.h"
#include "platform/linux/base/LinuxEventLoop.h"
#include "platform/linux/base/LinuxTickSource.h"
#include "platform/linux/cd/LinuxOpticalDrive.h"
#include "platform/linux/cd/LinuxProcesses.h"
#include "support/WatchedTickSource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <type_traits>
#include <vector>

using namespace ombrel;

namespace {

bool run(const QString &dir, const QString &program, const QStringList &arguments)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        std::printf("%s is not installed: no image to supervise\n", qPrintable(program));
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(found, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

std::string makeImage(const QTemporaryDir &dir)
{
    const bool made
        = run(dir.path(), "ffmpeg",
              { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=352x240:rate=29.97",
                  "-f", "lavfi", "-i", "sine=sample_rate=44100", "-t", "1", "-target", "ntsc-vcd", "clip.mpg" })
        && run(dir.path(), "vcdimager",
            { "-t", "vcd2", "-c", "video.cue", "-b", "video.bin", "clip.mpg", "clip.mpg", "clip.mpg" });
    return made ? dir.filePath("video.cue").toStdString() : std::string();
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Waits on Qt's event loop until the drive's thread has answered.
void waitForDrive(const linux_platform::LinuxOpticalDrive &drive, linux_platform::DiscState::Presence unlike)
{
    QElapsedTimer waited;
    waited.start();
    while (drive.latest().presence == unlike && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The logic on the fake platform, with the real drive watching the image and autoplay off.
struct Supervision
{
    explicit Supervision(const std::string &image)
        : drive(linux_platform::sourceForPath(image))
    {
        fake.agent.loaded[modAssistant::kCharId] = "Bench.acs";
        app.options.setValue(Control::chkAutoPlayVCD, 0);
    }
    test::FakePlatform fake;
    linux_platform::LinuxOpticalDrive drive;
    Platform platform { fake.clock, fake.events, fake.ticks, fake.agent, fake.icon, fake.window, fake.about,
        fake.dialogs, fake.desktop, fake.files, fake.disk, drive, fake.processes, fake.system, fake.autostart,
        fake.locale, fake.log };
    Ombrel app { platform };
};

void pollCdFigures(const std::string &image)
{
    Supervision supervision(image);
    linux_platform::LinuxOpticalDrive &drive = supervision.drive;
    Ombrel &app = supervision.app;
    waitForDrive(drive, linux_platform::DiscState::Presence::Unknown);
    app.vcd.PollCD(); // the disc is reported once; what follows is the steady state
    std::printf(
        "supervising %s: kind %s, %d files\n", image.c_str(), app.vcd.LastDiscKind.c_str(), app.vcd.fileCount());
    std::vector<double> costs;
    for (int i = 0; i < 500; ++i) {
        const auto start = std::chrono::steady_clock::now();
        app.vcd.PollCD();
        costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(costs.begin(), costs.end());
    double sum = 0;
    for (double cost : costs)
        sum += cost;
    std::printf("PollCD, no change: mean %.3f ms, median %.3f ms, 99th percentile %.3f ms, max %.3f ms (500 calls)\n",
        sum / costs.size(), costs[costs.size() / 2], costs[costs.size() * 99 / 100], costs.back());
}

// The real player launcher, timing each call the GUI thread makes.
class TimedProcesses final : public Processes
{
public:
    explicit TimedProcesses(Processes &real)
        : m_real(real)
    {
    }
    bool playerFound() override
    {
        return timed([&] { return m_real.playerFound(); });
    }
    ProcessHandle launchPlayer(const std::string &drive, const std::string &fileName) override
    {
        ++launches;
        return timed([&] { return m_real.launchPlayer(drive, fileName); });
    }
    PlayerState state(ProcessHandle handle) override
    {
        return timed([&] { return m_real.state(handle); });
    }
    int launches = 0;
    double longest = 0;

private:
    template<typename Fn> std::invoke_result_t<Fn> timed(Fn fn)
    {
        QElapsedTimer took;
        took.start();
        auto result = fn();
        longest = std::max(longest, took.nsecsElapsed() / 1e6);
        return result;
    }
    Processes &m_real;
};

// Beats every 2 ms on the GUI thread and keeps the longest gap beyond that.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const double cpu = threadCpuMs();
            if ((now - m_last) / 1e6 - 2.0 > longestStall && describe)
                during = describe();
            longestStall = std::max(longestStall, (now - m_last) / 1e6 - 2.0);
            longestWork = std::max(longestWork, cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
        });
        m_clock.start();
        m_last = m_clock.nsecsElapsed();
        m_lastCpu = threadCpuMs();
        m_beat.start(2);
    }
    // The longest gap between beats beyond the 2 ms, and the most CPU the GUI thread spent in one gap (its
    // own work, without the time other processes of a busy machine took from it).
    double longestStall = 0;
    double longestWork = 0;
    // What was going on when the longest stall ended.
    std::function<std::string()> describe;
    std::string during;

private:
    static double threadCpuMs()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }
    QTimer m_beat;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_lastCpu = 0;
};

void stallFigures(const std::string &image, QCoreApplication &application)
{
    if (QStandardPaths::findExecutable("mpv").isEmpty()) {
        std::printf("mpv is not installed: no playback to measure\n");
        return;
    }
    // The disc is put in by renaming the image into place, and taken out the same way.
    const QString sheet = QString::fromStdString(image);
    test::FakePlatform fake;
    linux_platform::LinuxClock clock;
    linux_platform::LinuxEventLoop events;
    int ticks = 0;
    test::WatchedTickSource tickSource([&] { ++ticks; });
    linux_platform::LinuxOpticalDrive drive(linux_platform::sourceForPath(image));
    linux_platform::LinuxProcesses player(linux_platform::sourceForPath(image),
        linux_platform::PlayerSettings { QStringLiteral(OMBREL_VCD_READER),
            { QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null") } });
    TimedProcesses processes(player);
    Platform platform { clock, events, tickSource, fake.agent, fake.icon, fake.window, fake.about, fake.dialogs,
        fake.desktop, fake.files, fake.disk, drive, processes, fake.system, fake.autostart, fake.locale, fake.log };
    Ombrel app(platform);
    fake.agent.loaded[modAssistant::kCharId] = "Bench.acs";
    app.options.setValue(Control::chkAutoPlayVCD, 1);
    app.options.setValue(Control::chkHideAfterPlay, 0);
    app.options.setValue(Control::chkEjectCDAfterClose, 1);
    app.options.setValue(Control::chkCloseAfterEjection, 0);
    app.options.setValue(Control::chkOpenDataCD, 0);

    // Out of the drive first: the sheet is moved away and back.
    const QString away = sheet + QStringLiteral(".away");
    QFile::rename(sheet, away);
    tickSource.setInterval(1000);
    tickSource.setEnabled(true);

    QElapsedTimer clockRun;
    clockRun.start();
    Heartbeat heartbeat;
    heartbeat.describe = [&] {
        return "tick " + std::to_string(ticks) + ", disc " + app.vcd.LastDiscKind + ", file "
            + std::to_string(app.vcd.playback.PlayIndex) + ", launches " + std::to_string(processes.launches);
    };

    bool inserted = false;
    bool ejected = false;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!inserted && clockRun.elapsed() > 1500) {
            QFile::rename(away, sheet);
            inserted = true;
        } else if (inserted && !ejected && app.vcd.tray.TrayOpenedByProgram) {
            QFile::rename(sheet, away);
            ejected = true;
        } else if (ejected && app.vcd.LastDiscKind == "NO_CD") {
            application.quit();
        }
        if (clockRun.elapsed() > 90000)
            application.quit();
    });
    script.start(100);
    application.exec();
    tickSource.setEnabled(false);
    QFile::rename(away, sheet);
    const double stall = heartbeat.longestStall;
    const double work = heartbeat.longestWork;
    // What the machine's own load costs the heartbeat over as long, with nothing to supervise.
    Heartbeat idle;
    QTimer::singleShot(static_cast<int>(clockRun.elapsed()), &application, &QCoreApplication::quit);
    application.exec();
    std::printf("insert, play %d files, eject: %s in %.1f s, %d ticks; longest call to the player launcher %.3f ms\n",
        processes.launches, ejected ? "done" : "NOT DONE", clockRun.elapsed() / 1000.0, ticks, processes.longest);
    std::printf("GUI thread's longest stall while a disc is inserted, played and ejected: %.3f ms, of which its own "
                "work %.3f ms (goal: under 20 ms)\n",
        stall, work);
    std::printf("  (it ended at %s)\n", heartbeat.during.c_str());
    std::printf("the same heartbeat as long with nothing to supervise: stall %.3f ms, work %.3f ms\n",
        idle.longestStall, idle.longestWork);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    QTemporaryDir dir;
    const char *override = std::getenv("OMBREL_CD_DEVICE");
    const std::string image = override && *override ? std::string(override) : makeImage(dir);
    if (image.empty())
        return 0;

    pollCdFigures(image);
    stallFigures(image, application);

    // Plain supervision: one PollCD per second from Qt's event loop, as the tick source runs it.
    Supervision supervision(image);
    Ombrel &app = supervision.app;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] { app.vcd.PollCD(); });
    QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    tick.start(1000);
    application.exec();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;
    std::printf("%d s of supervision: %.3f s CPU, %.3f %% of one core (drive thread included)\n", seconds, cpu,
        100.0 * cpu / wall);
    return 0;
}
