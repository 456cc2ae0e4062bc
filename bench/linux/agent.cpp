// Figures of the character control on the real platform: CPU while a shown character rests and while it
// animates, memory of a loaded character, and for a sentence and for the longest text said at once: the
// time from a Speak request to its first audio, and the longest the event loop's thread stalls while the
// character speaks (with how much of that stall the thread was working rather than waiting for a core). Run under a
// display (xvfb-run -a bench_agent) or with QT_QPA_PLATFORM=offscreen; with a sound server (even one with only a null
// sink) the audio really goes to a device.
#include "CharacterOnScreen.h"
#include "platform/linux/base/DataPaths.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/speech/AudioOutput.h"
#include "platform/linux/stage/CharacterWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

using ombrel::linux_platform::LinuxCharacterControl;

namespace {

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU time of the calling thread: a stall with little of it is the thread waiting for a core, not working.
double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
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
    // Whether the sound server takes audio: the character's speech is heard only then.
    const bool device = ombrel::linux_platform::AudioOutput().start(22050);
    std::printf("platform: %s, voice: %s\n", qPrintable(QGuiApplication::platformName()),
        control.voice().hasVoice() ? "espeak-ng" : "none");

    const QString paragraph = QStringLiteral("This is a long text typed into Talk It, said at once. ").repeated(74);
    {
        // The speech thread alone: first piece of audio, and the whole text.
        QElapsedTimer clock;
        clock.start();
        const auto stream = control.voice().start(paragraph);
        QByteArray pcm;
        std::vector<ombrel::linux_platform::MouthCue> cues;
        int madeMs = 0;
        bool done = false;
        while (pcm.isEmpty() && !done) {
            std::this_thread::yield();
            done = stream->take(pcm, cues, madeMs);
        }
        const double firstMs = double(clock.nsecsElapsed()) / 1e6;
        stream->waitDone();
        stream->take(pcm, cues, madeMs);
        std::printf("speech thread, %lld characters: first audio after %.1f ms, all %d ms of speech after %lld ms\n",
            static_cast<long long>(paragraph.size()), firstMs, madeMs, static_cast<long long>(clock.elapsed()));
    }

    for (const char *file : { "Pip.ACS", "Orbit.ACS" }) {
        const long before = residentKiB();
        QElapsedTimer loadClock;
        loadClock.start();
        control.load("CharId", file);
        const qint64 loadMs = loadClock.elapsed();
        const long loaded = residentKiB();
        const auto &window = ombrel::test::characterWindow("CharId");
        const auto waiting = [&] { return control.sentencesWaiting("CharId"); };
        control.setSoundEffectsOn("CharId", false);
        control.setLeft("CharId", 400);
        control.setTop("CharId", 300);
        control.show("CharId");
        runUntil([&] { return window.isVisible(); }, 5000);
        runFor(500);

        double cpu = cpuSeconds();
        runFor(5000);
        const double restPercent = (cpuSeconds() - cpu) / 5.0 * 100;

        // Animating without pause: each animation queued as soon as the last one ended.
        const std::vector<std::string> names = control.animationNames("CharId");
        std::size_t next = 0;
        cpu = cpuSeconds();
        runFor(8000, [&] {
            if (waiting() == 0) {
                control.play("CharId", names[next++ % names.size()]);
                ombrel::test::markEnd(control, "CharId");
            }
        });
        const double animatePercent = (cpuSeconds() - cpu) / 8.0 * 100;
        control.stop("CharId");
        // Every animation played once more, so that every picture has been drawn and kept.
        for (const std::string &name : names) {
            control.play("CharId", name);
            ombrel::test::markEnd(control, "CharId");
            runUntil([&] { return waiting() == 0; }, 10000);
        }
        const long allFrames = residentKiB();

        // Request to the first audio handed to the output (or, without a device, to the moment the sentence
        // starts being timed), and the longest gap between beats of a 1 ms QTimer of the event loop from
        // the request until 3 s into the speech. Then Stop: how long the call takes and what is left.
        const std::string texts[]
            = { R"(\map="Time now is 9 hundred hours"="Time Now is : 0900 hours"\)", paragraph.toStdString() };
        const char *textNames[] = { "sentence", "4000 characters" };
        double firstAudioMs[2] = {};
        double stallMs[2] = {};
        double busyMs[2] = {};
        double stopMs[2] = {};
        const int rounds = 5;
        for (int t = 0; t < 2; ++t) {
            for (int i = 0; i < rounds; ++i) {
                QElapsedTimer since;
                qint64 last = 0;
                qint64 longest = 0;
                double lastCpu = threadCpuSeconds();
                double longestBusy = 0;
                QTimer tick;
                tick.setTimerType(Qt::PreciseTimer);
                QObject::connect(&tick, &QTimer::timeout, [&] {
                    const qint64 now = since.nsecsElapsed();
                    const double threadCpu = threadCpuSeconds();
                    longest = std::max(longest, now - last);
                    longestBusy = std::max(longestBusy, threadCpu - lastCpu);
                    last = now;
                    lastCpu = threadCpu;
                });
                runFor(100);
                since.start();
                tick.start(1);
                QElapsedTimer clock;
                clock.start();
                control.speak("CharId", texts[t]);
                // The face turns to a mouth shape as the first audio is handed on.
                runUntil([&] { return ombrel::test::showsMouth(window); }, 5000);
                firstAudioMs[t] += double(clock.nsecsElapsed()) / 1e6;
                runUntil([&] { return waiting() == 0; }, 3000);
                tick.stop();
                stallMs[t] = std::max(stallMs[t], double(longest) / 1e6);
                busyMs[t] = std::max(busyMs[t], longestBusy * 1000);
                QElapsedTimer stopClock;
                stopClock.start();
                control.stop("CharId");
                stopMs[t] = std::max(stopMs[t], double(stopClock.nsecsElapsed()) / 1e6);
            }
        }
        std::printf("%s: load %lld ms; memory +%ld KiB loaded, +%ld KiB with every picture drawn\n", file,
            static_cast<long long>(loadMs), loaded - before, allFrames - before);
        std::printf("%s: CPU resting %.2f %% of one core, animating %.2f %%\n", file, restPercent, animatePercent);
        for (int t = 0; t < 2; ++t)
            std::printf("%s, %s: Speak to first audio %.1f ms (mean of %d), longest event loop stall while "
                        "speaking %.1f ms (of it working %.1f ms), Stop %.2f ms (audio device: %s)\n",
                file, textNames[t], firstAudioMs[t] / rounds, rounds, stallMs[t], busyMs[t], stopMs[t],
                device ? "yes" : "none, timed silently");
        control.unload("CharId");
        runFor(200);
    }
    return 0;
}
