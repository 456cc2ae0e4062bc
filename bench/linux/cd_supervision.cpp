// The cost of the CD supervision on a supervised Video CD image: one PollCD with no change, and the CPU
// of the process over a minute of ticks. The image is OMBREL_CD_DEVICE, or one made here by ffmpeg and
// vcdimager. Usage: bench_cd_supervision [seconds of supervision, default 60]
#include "FakePlatform.h"
#include "platform/linux/cd/LinuxOpticalDrive.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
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

    test::FakePlatform fake;
    linux_platform::LinuxOpticalDrive drive(linux_platform::sourceForPath(image));
    Platform platform { fake.clock, fake.events, fake.timer, fake.agent, fake.tray, fake.window, fake.about,
        fake.dialogs, fake.desktop, fake.files, drive, fake.processes, fake.system, fake.startup, fake.locale,
        fake.log };
    Ombrel app(platform);
    fake.agent.loaded[modAssistant::kCharId] = "Bench.acs";
    app.options.setValue(Control::chkAutoPlayVCD, 0);
    app.vcd.PollCD(); // the disc is reported once; what follows is the steady state
    std::printf(
        "supervising %s: kind %s, %d files\n", image.c_str(), app.vcd.LastDiscKind.c_str(), app.vcd.FileCount());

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

    // A minute of supervision: one PollCD per second from Qt's event loop, as the tick timer runs it.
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
    std::printf("%d s of supervision: %.3f s CPU, %.3f %% of one core\n", seconds, cpu, 100.0 * cpu / wall);
    return 0;
}
