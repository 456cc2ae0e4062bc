// Speech heard through a sound server: a private PulseAudio with only a null sink, in a temporary runtime
// folder and home, started before the Qt application so that the program finds it as its default output.
#include "AgentTestSupport.h"
#include "platform/linux/assistant/AgentCharacter.h"
#include "platform/linux/assistant/LinuxCharacterControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

constexpr int kDeadlineMs = 15000;
const char *g_missing = nullptr;

// How many streams play into the server now, or -1 when that cannot be told.
int streamsPlaying()
{
    QProcess pactl;
    pactl.start(
        QStringLiteral("pactl"), { QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs") });
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        return -1;
    const QByteArray listing = pactl.readAllStandardOutput().trimmed();
    return listing.isEmpty() ? 0 : static_cast<int>(listing.count('\n')) + 1;
}

TEST(Sound, SpeechIsPlayedAsItIsMadeAndStopEndsIt)
{
    if (g_missing)
        GTEST_SKIP() << g_missing << " missing";
    test::CharactersFolder folder;
    folder.write(QStringLiteral("cube.acs"), test::smallCharacterFile());
    LinuxCharacterControl control(folder.path(), QString());
    control.load("CharId", "cube.acs");
    AgentCharacter &cube = control.character("CharId");
    ASSERT_EQ(streamsPlaying(), 0);
    control.show("CharId");
    control.speak(
        "CharId", QStringLiteral("A long text typed into Talk It, said at once. ").repeated(80).toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cube.voiceStarted(); }, kDeadlineMs));
    EXPECT_TRUE(cube.heard());
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 1; }, kDeadlineMs));
    control.stop("CharId");
    EXPECT_FALSE(cube.speaking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 0; }, kDeadlineMs));
    // The next sentence plays again.
    control.speak("CharId", "And once more.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cube.voiceStarted(); }, kDeadlineMs));
    EXPECT_TRUE(cube.heard());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cube.idle(); }, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 0; }, kDeadlineMs));
}

} // namespace
} // namespace ombrel::linux_platform

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    QDir(runtime.path()).mkpath(QStringLiteral("home"));
    QProcess server;
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        ombrel::linux_platform::g_missing = "pulseaudio";
    else if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        ombrel::linux_platform::g_missing = "pactl";
    else {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("HOME", (runtime.path() + QStringLiteral("/home")).toLocal8Bit());
        qunsetenv("PULSE_SERVER");
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral("pulseaudio"),
            { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                QStringLiteral("--log-level=0"), QStringLiteral("--load=module-null-sink sink_name=ombrel_test"),
                QStringLiteral("--load=module-native-protocol-unix") });
        const QString socket = runtime.path() + QStringLiteral("/pulse/native");
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(socket) && !deadline.hasExpired() && server.state() != QProcess::NotRunning)
            server.waitForFinished(50);
        if (!QFile::exists(socket))
            ombrel::linux_platform::g_missing = "a running pulseaudio";
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    server.terminate();
    if (!server.waitForFinished(5000))
        server.kill();
    server.waitForFinished(5000);
    return result;
}
