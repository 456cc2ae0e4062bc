// The longest the event loop's thread stalls while a character is loaded, shown and plays each of its animations
// once: for the shipped characters and for each hostile character file of the tests (the refused ones, the largest
// file and the costliest drawing accepted). A 1 ms timer beats on the event loop; its longest gap is the stall.
// Also prints how long the load call took, whether the file was refused, and when the first picture appeared.
// "working" is the thread's own processor time in that stretch: on a busy machine the rest is waiting for a core.
// Run under a display (xvfb-run -a bench_hostile_drawing) or with QT_QPA_PLATFORM=offscreen.
#include "CharacterOnScreen.h"
#include "HostileCharacters.h"
#include "platform/Types.h"
#include "platform/linux/base/DataPaths.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/stage/CharacterWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

using ombrel::linux_platform::LinuxCharacterControl;

namespace {

constexpr int kRunMs = 1000;
constexpr int kDeadlineMs = 60000;

// Processor time of the calling thread: a stall with little of it is the thread waiting for a core, not working.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest gap between beats of a 1 ms timer while it runs, and the most the thread worked in one gap.
class Beat
{
public:
    Beat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        m_clock.start();
        m_lastCpu = threadCpuMs();
        m_timer.start(1);
    }
    void beat()
    {
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        const double cpu = threadCpuMs();
        m_longest = std::max(m_longest, now - m_last);
        m_longestWork = std::max(m_longestWork, cpu - m_lastCpu);
        m_last = now;
        m_lastCpu = cpu;
    }
    double longestMs() const { return m_longest; }
    double longestWorkMs() const { return m_longestWork; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_lastCpu = 0;
    double m_longest = 0;
    double m_longestWork = 0;
};

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void measure(LinuxCharacterControl &control, const char *what, const QString &file)
{
    runFor(100);
    Beat beat;
    runFor(50);
    QElapsedTimer clock;
    clock.start();
    const double loadCpu = threadCpuMs();
    bool refused = false;
    try {
        control.load("CharId", file.toStdString());
    } catch (const ombrel::PlatformError &) {
        refused = true;
    }
    const double loadMs = double(clock.nsecsElapsed()) / 1e6;
    const double loadWorkMs = threadCpuMs() - loadCpu;
    double firstPictureMs = -1;
    if (!refused) {
        const auto &window = ombrel::test::characterWindow("CharId");
        control.setSoundEffectsOn("CharId", false);
        control.show("CharId");
        // Every animation once, so that every picture is drawn.
        for (const std::string &name : control.animationNames("CharId"))
            control.play("CharId", name);
        ombrel::test::markEnd(control, "CharId");
        while (!window.currentFrame() && clock.elapsed() < kDeadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (window.currentFrame())
            firstPictureMs = double(clock.nsecsElapsed()) / 1e6;
        while (control.sentencesWaiting("CharId") > 0 && clock.elapsed() < kDeadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        runFor(kRunMs);
    } else {
        runFor(kRunMs);
    }
    beat.beat();
    std::printf("%-26s %-8s load %7.1f ms (working %6.1f), first picture at %7.1f ms, longest stall %7.1f ms "
                "(working %6.1f)\n",
        what, refused ? "refused" : "accepted", loadMs, loadWorkMs, firstPictureMs, beat.longestMs(),
        beat.longestWorkMs());
    std::fflush(stdout);
    control.unload("CharId");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QTemporaryDir home;
    const QString folder = home.path() + QStringLiteral("/MSAgent/Chars");
    QDir().mkpath(folder);
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile out(folder + QLatin1Char('/') + name);
        return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
    };
    for (const QString &name : { QStringLiteral("Pip.ACS"), QStringLiteral("Orbit.ACS") })
        QFile::copy(ombrel::linux_platform::dataDirectory() + QStringLiteral("/characters/") + name,
            folder + QLatin1Char('/') + name);
    LinuxCharacterControl control(folder, QString());
    std::printf("platform: %s; each loaded, shown, every animation played once, then %d ms more\n",
        qPrintable(QGuiApplication::platformName()), kRunMs);
    for (int round = 0; round < 2; ++round) {
        measure(control, "Pip (shipped)", QStringLiteral("Pip.ACS"));
        measure(control, "Orbit (shipped)", QStringLiteral("Orbit.ACS"));
    }
    write(QStringLiteral("Large.ACS"), ombrel::test::largestAcceptedFile());
    measure(control, "largest accepted file", QStringLiteral("Large.ACS"));
    write(QStringLiteral("Heavy.ACS"), ombrel::test::heaviestAcceptedDrawing());
    measure(control, "heaviest accepted drawing", QStringLiteral("Heavy.ACS"));
    for (const ombrel::test::HostileCharacter &hostile : ombrel::test::refusedHostileCharacters()) {
        write(QStringLiteral("Hostile.ACS"), hostile.make());
        measure(control, hostile.what, QStringLiteral("Hostile.ACS"));
    }
    return 0;
}
