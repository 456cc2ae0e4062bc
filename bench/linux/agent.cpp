// Figures of the character control on the real platform: CPU while a shown character rests and while it
// animates, time from a Speak request to its first audio sample, memory of a loaded character.
// Run under a display (xvfb-run -a bench_agent) or with QT_QPA_PLATFORM=offscreen.
#include "platform/linux/DataPaths.h"
#include "platform/linux/agent/AgentCharacter.h"
#include "platform/linux/agent/CharacterWindow.h"
#include "platform/linux/agent/LinuxCharacterControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

using ombrel::linux_platform::LinuxCharacterControl;

namespace {

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void runFor(int ms, const std::function<void()> &every100ms = {})
{
    QEventLoop loop;
    QTimer end;
    QTimer tick;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (every100ms)
        QObject::connect(&tick, &QTimer::timeout, every100ms);
    end.start(ms);
    if (every100ms)
        tick.start(100);
    loop.exec();
}

void runUntil(const std::function<bool()> &done, int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < deadlineMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QTemporaryDir home;
    LinuxCharacterControl control(home.path() + QStringLiteral("/MSAgent/Chars"),
        ombrel::linux_platform::dataDirectory() + QStringLiteral("/characters"));
    std::printf("platform: %s, voice: %s\n", qPrintable(QGuiApplication::platformName()),
        control.voice().hasVoice() ? "espeak-ng" : "none");

    {
        // The longest text said at once, made on the event loop's thread before it is heard.
        const QString paragraph = QStringLiteral("This is a long text typed into Talk It, said at once. ").repeated(74);
        QElapsedTimer clock;
        clock.start();
        const auto utterance = control.voice().synthesize(paragraph);
        std::printf("synthesis of the longest text said at once (4000 characters): %lld ms for %d ms of speech\n",
            static_cast<long long>(clock.elapsed()), utterance.durationMs);
    }

    for (const char *file : { "Pip.ACS", "Orbit.ACS" }) {
        const long before = residentKiB();
        QElapsedTimer loadClock;
        loadClock.start();
        control.load("CharId", file);
        const qint64 loadMs = loadClock.elapsed();
        const long loaded = residentKiB();
        auto &character = control.character("CharId");
        control.setSoundEffectsOn("CharId", false);
        control.setLeft("CharId", 400);
        control.setTop("CharId", 300);
        control.show("CharId");
        runUntil([&] { return character.window().isVisible(); }, 5000);
        runFor(500);

        double cpu = cpuSeconds();
        runFor(5000);
        const double restPercent = (cpuSeconds() - cpu) / 5.0 * 100;

        // Animating without pause: each animation queued as soon as the last one ended.
        const std::vector<std::string> names = control.animationNames("CharId");
        std::size_t next = 0;
        cpu = cpuSeconds();
        runFor(8000, [&] {
            if (character.idle())
                control.play("CharId", names[next++ % names.size()]);
        });
        const double animatePercent = (cpuSeconds() - cpu) / 8.0 * 100;
        control.stop("CharId");
        // Every animation played once more, so that every picture has been drawn and kept.
        for (const std::string &name : names) {
            control.play("CharId", name);
            runUntil([&] { return character.idle(); }, 10000);
        }
        const long allFrames = residentKiB();

        // Request to the first sample handed to the audio output (or, without a device, to the moment
        // the sentence starts being timed).
        double firstAudioMs = 0;
        const int sentences = 10;
        for (int i = 0; i < sentences; ++i) {
            QElapsedTimer clock;
            clock.start();
            control.speak("CharId", R"(\map="Time now is 9 hundred hours"="Time Now is : 0900 hours"\)");
            runUntil([&] { return character.speaking(); }, 5000);
            firstAudioMs += double(clock.nsecsElapsed()) / 1e6;
            control.stop("CharId");
        }
        std::printf("%s: load %lld ms; memory +%ld KiB loaded, +%ld KiB with every picture drawn\n", file,
            static_cast<long long>(loadMs), loaded - before, allFrames - before);
        std::printf("%s: CPU resting %.2f %% of one core, animating %.2f %%\n", file, restPercent, animatePercent);
        std::printf("%s: Speak to first audio sample %.1f ms (mean of %d, audio device: %s)\n", file,
            firstAudioMs / sentences, sentences, character.heard() ? "yes" : "none, timed silently");
        control.unload("CharId");
        runFor(200);
    }
    return 0;
}
