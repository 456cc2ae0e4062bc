// What a character costs the event loop's thread: while the costliest character the budget on filling accepts
// plays a loop of quick frames, and while the program switches between characters, up to the one of the most
// frames a file may hold. A 1 ms beat measures the longest stall; a 1 s timer, as the tick is, the longest gap
// between ticks; the thread's own processor time says how much of it the thread worked. Goals: stall under 50 ms,
// gap under 1.05 s. The thread's work while a character plays is measured without the beat. Run under a display
// (xvfb-run -a bench_character_cost) or with QT_QPA_PLATFORM=offscreen; give a number of seconds for the playing part
// (default 30).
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
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using ombrel::linux_platform::LinuxCharacterControl;

namespace {

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest gap between the timeouts of a timer of this interval, and the processor time of the thread.
class Gaps
{
public:
    explicit Gaps(int intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        m_clock.start();
        m_startCpu = threadCpuMs();
        m_lastCpu = m_startCpu;
        m_timer.start(intervalMs);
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
    // The most the thread worked in one gap: the rest of a stall is waiting for a core on a busy machine.
    double longestWorkMs() const { return m_longestWork; }
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    double workedMs() const { return threadCpuMs() - m_startCpu; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
    double m_longestWork = 0;
    double m_lastCpu = 0;
    double m_startCpu = 0;
};

// Sleeps in the event loop, so that the thread's work is the program's own.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void play(LinuxCharacterControl &control, const char *what, const QString &file, int seconds)
{
    try {
        control.load("CharId", file.toStdString());
    } catch (const ombrel::PlatformError &error) {
        std::printf("%-24s refused: %s\n", what, error.what());
        return;
    }
    control.setSoundEffectsOn("CharId", false);
    control.show("CharId");
    const auto &window = ombrel::test::characterWindow("CharId");
    while (!window.currentFrame())
        runFor(5);
    // The rest pose over and over, as a character that never rests would play it.
    const auto replay = [&] {
        if (control.sentencesWaiting("CharId") == 0) {
            control.play("CharId", "RestPose");
            ombrel::test::markEnd(control, "CharId");
        }
    };
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, replay);
    again.start(20);
    runFor(200);
    // The thread's work with the tick alone, then its stalls under a 1 ms beat, which costs work of its own.
    Gaps tick(1000);
    runFor(seconds * 1000);
    tick.beat();
    Gaps beat(1);
    runFor(seconds * 500);
    beat.beat();
    std::printf("%-24s playing: event loop's thread worked %6.0f ms in %d s (%5.0f ms per 90 s), longest gap "
                "between ticks %7.1f ms; longest stall %6.1f ms (working %5.1f)\n",
        what, tick.workedMs(), seconds, tick.workedMs() * 90000 / tick.elapsedMs(), tick.longestMs(), beat.longestMs(),
        beat.longestWorkMs());
    std::fflush(stdout);
    control.unload("CharId");
}

void switchTo(LinuxCharacterControl &control, const char *what, const QString &file)
{
    control.load("CharId", "Pip.ACS");
    control.show("CharId");
    runFor(1500);
    Gaps beat(1);
    Gaps tick(1000);
    runFor(300);
    QElapsedTimer clock;
    clock.start();
    control.unload("CharId");
    bool refused = false;
    try {
        control.load("CharId", file.toStdString());
        control.show("CharId");
    } catch (const ombrel::PlatformError &) {
        refused = true;
    }
    const double loadMs = double(clock.nsecsElapsed()) / 1e6;
    double firstPictureMs = -1;
    if (!refused) {
        const auto &window = ombrel::test::characterWindow("CharId");
        while (!window.currentFrame() && clock.elapsed() < 60000)
            runFor(1);
        firstPictureMs = double(clock.nsecsElapsed()) / 1e6;
    }
    runFor(2500);
    beat.beat();
    tick.beat();
    std::printf("switch from Pip to %-24s %-8s load call %7.1f ms, first picture at %7.1f ms, longest stall %6.1f ms "
                "(working %5.1f), longest gap between ticks %7.1f ms\n",
        what, refused ? "refused" : "accepted", loadMs, firstPictureMs, beat.longestMs(), beat.longestWorkMs(),
        tick.longestMs());
    std::fflush(stdout);
    control.unload("CharId");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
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
    write(QStringLiteral("CostliestFill.ACS"), ombrel::test::costliestAcceptedFill());
    write(QStringLiteral("MostFrames.ACS"), ombrel::test::mostFramesAccepted());
    write(QStringLiteral("LargestFile.ACS"), ombrel::test::largestAcceptedFile());
    write(QStringLiteral("RepeatingGradients.ACS"), ombrel::test::costlyFills().front().file);
    LinuxCharacterControl control(folder, QString());
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    play(control, "Pip (shipped)", QStringLiteral("Pip.ACS"), seconds);
    play(control, "costliest accepted fill", QStringLiteral("CostliestFill.ACS"), seconds);
    play(control, "repeating gradients", QStringLiteral("RepeatingGradients.ACS"), seconds);
    switchTo(control, "Orbit (shipped)", QStringLiteral("Orbit.ACS"));
    switchTo(control, "most frames (2048)", QStringLiteral("MostFrames.ACS"));
    switchTo(control, "largest accepted file", QStringLiteral("LargestFile.ACS"));
    switchTo(control, "repeating gradients", QStringLiteral("RepeatingGradients.ACS"));
    return 0;
}
