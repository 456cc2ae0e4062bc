// Prints the CPU used by a 5-second Wait, and the phase of the real 1000 ms tick within each second with the
// seconds it skipped or doubled. Usage: bench_spine [ticks] (default 300; takes that many seconds).
#include "foundation/Wait.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/base/LinuxTickSource.h"
#include "shell/Ombrel.h"

#include <QApplication>
#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sys/resource.h>
#include <vector>

namespace {

double cpuSeconds()
{
    // User plus system CPU time of this process; seconds and microseconds of both are added, so 1
    // s 200000 us of user and 0 s 300000 us of system give 1.5.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Notes when each tick comes, and ends the run at the last.
struct TickTimes final : ombrel::TickEvents
{
    explicit TickTimes(int wanted)
        : count(wanted)
    {
    }
    // Records wall-clock milliseconds; once count ticks are in, it quits the event loop, which
    // ends exec in main. The check comes after the push, so a count of 0 or less still ends after
    // one tick.
    void onTick() override
    {
        times.push_back(QDateTime::currentMSecsSinceEpoch());
        if (static_cast<int>(times.size()) >= count)
            QCoreApplication::quit();
    }
    int count;
    std::vector<qint64> times;
};

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 300;

    ombrel::linux_platform::LinuxPlatform platform;
    ombrel::Ombrel app(platform.platform());
    const double cpuBefore = cpuSeconds();
    const qint64 wallBefore = QDateTime::currentMSecsSinceEpoch();
    // CPU over wall time gives the share of one core used while waiting.
    ombrel::Wait(app.context, 0, 5);
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = (QDateTime::currentMSecsSinceEpoch() - wallBefore) / 1000.0;
    std::printf("Wait 0:05: %.2f s of wall time, %.4f s of CPU = %.3f %% of one core (goal < 1 %%)\n", wall, cpu,
        100.0 * cpu / wall);

    ombrel::linux_platform::LinuxTickSource tickSource;
    TickTimes fired(ticks);
    tickSource.setEventHandler(&fired);
    tickSource.setInterval(1000);
    tickSource.setEnabled(true);
    QApplication::exec();

    // The phase is each tick's millisecond within its second; a second that already holds a tick
    // counts as doubled.
    int phaseMin = 1000;
    int phaseMax = 0;
    std::set<qint64> seconds;
    int doubled = 0;
    for (qint64 ms : fired.times) {
        phaseMin = std::min(phaseMin, static_cast<int>(ms % 1000));
        phaseMax = std::max(phaseMax, static_cast<int>(ms % 1000));
        if (!seconds.insert(ms / 1000).second)
            ++doubled;
    }
    // Seconds from the first tick's to the last's, both included: ticks at 100.250 s and 104.260 s
    // span 5 seconds; with 4 distinct seconds seen, one was skipped.
    const qint64 span = fired.times.back() / 1000 - fired.times.front() / 1000 + 1;
    std::printf("Tick at 1000 ms over %zu ticks: phase %d..%d ms after the second, %lld seconds skipped, %d doubled "
                "(goal 0 and 0)\n",
        fired.times.size(), phaseMin, phaseMax, static_cast<long long>(span - static_cast<qint64>(seconds.size())),
        doubled);
    return 0;
}
