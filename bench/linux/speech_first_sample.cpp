// From a Speak request to the first sample of the sentence coming out of the sound server, and how the
// character's mouth keeps step with it. The program talks to a private PulseAudio with one null sink, whose
// monitor is recorded (parec); a sample that is not silence there has reached the server and been played.
// Figures per round: Speak to the first audio handed to the output, Speak to the first sample heard, and
// when the mouth first opened against that sample (negative: the mouth moved before anything was heard).
// Usage: bench_speech_first_sample [rounds] (default 10). Runs with QT_QPA_PLATFORM=offscreen unless set.
#include "CharacterOnScreen.h"
#include "SoundServer.h"
#include "platform/linux/base/DataPaths.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/stage/CharacterWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using ombrel::linux_platform::Frame;
using ombrel::linux_platform::LinuxCharacterControl;

namespace {

// Runs the event loop, looking every millisecond, until done or the deadline.
void runUntil(const std::function<bool()> &done, int deadlineMs)
{
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() >= deadlineMs)
            loop.quit();
    });
    look.start(1);
    loop.exec();
}

struct Figures
{
    std::vector<double> handedMs;
    std::vector<double> heardMs;
    std::vector<double> mouthMs;
};

void print(const char *what, std::vector<double> values)
{
    if (values.empty()) {
        std::printf("  %-40s none\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (const double value : values)
        sum += value;
    std::printf("  %-40s median %7.1f ms, mean %7.1f ms, min %7.1f ms, max %7.1f ms (%zu rounds)\n", what,
        values[values.size() / 2], sum / double(values.size()), values.front(), values.back(), values.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    ombrel::test::SoundServer server;
    if (server.missing()) {
        std::printf("no figures: %s missing\n", server.missing());
        return 0;
    }
    QApplication application(argc, argv);
    ombrel::test::SinkRecorder recorder;
    if (!recorder.running()) {
        std::printf("no figures: parec missing\n");
        return 0;
    }

    QTemporaryDir home;
    LinuxCharacterControl control(home.path() + QStringLiteral("/MSAgent/Chars"),
        ombrel::linux_platform::dataDirectory() + QStringLiteral("/characters"));
    control.load("CharId", "Pip.ACS");
    const auto &window = ombrel::test::characterWindow("CharId");
    const auto settled = [&] { return control.sentencesWaiting("CharId") == 0; };
    control.setSoundEffectsOn("CharId", false);
    control.show("CharId");
    // Once said before the rounds, so that every mouth's picture is drawn and the face follows at once.
    control.speak("CharId", "Ah, oh, ee.");
    runUntil(settled, 20000);
    std::vector<const Frame *> openMouths;
    for (const char *name : { "SpeakSmall", "SpeakOpen", "SpeakRound" }) {
        if (const auto *animation = window.character().animation(QLatin1String(name)))
            openMouths.push_back(&animation->frames.front());
    }
    const auto mouthOpen
        = [&] { return std::find(openMouths.begin(), openMouths.end(), window.currentFrame()) != openMouths.end(); };

    Figures figures;
    int silent = 0;
    for (int round = 0; round < rounds; ++round) {
        // A pause between sentences, as between a user's requests.
        runUntil([] { return false; }, 700);
        recorder.heard();
        recorder.reset();
        qint64 handedNs = -1;
        qint64 mouthNs = -1;
        QElapsedTimer since;
        since.start();
        control.speak("CharId", R"(\map="Time now is 9 hundred hours"="Time Now is : 0900 hours"\)");
        runUntil(
            [&] {
                // The face turns to a mouth shape as the first audio is handed on.
                if (handedNs < 0 && ombrel::test::showsMouth(window))
                    handedNs = since.nsecsElapsed();
                if (mouthNs < 0 && mouthOpen())
                    mouthNs = since.nsecsElapsed();
                return recorder.heard() && mouthNs >= 0;
            },
            10000);
        // The recorder's clock started just before the request.
        const qint64 heardNs = recorder.heardAtNs();
        if (handedNs >= 0)
            figures.handedMs.push_back(double(handedNs) / 1e6);
        if (heardNs >= 0)
            figures.heardMs.push_back(double(heardNs) / 1e6);
        else
            ++silent;
        if (heardNs >= 0 && mouthNs >= 0)
            figures.mouthMs.push_back(double(mouthNs - heardNs) / 1e6);
        runUntil(settled, 20000);
    }

    std::printf("Speak to first sample, %d rounds of one sentence (%s, null sink)\n", rounds,
        figures.heardMs.empty() ? "not heard" : "heard");
    print("Speak to first audio handed to the output", figures.handedMs);
    print("Speak to first sample played by the sink", figures.heardMs);
    print("first open mouth after the first sample", figures.mouthMs);
    if (silent)
        std::printf("  %d rounds were not heard within 10 s\n", silent);
    return 0;
}
