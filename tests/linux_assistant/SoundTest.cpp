// Speech heard through a sound server: a private PulseAudio with only a null sink, in a temporary runtime
// folder and home, started before the Qt application so that the program finds it as its default output.
#include "AgentTestSupport.h"
#include "SoundServer.h"
#include "platform/linux/assistant/AgentCharacter.h"
#include "platform/linux/assistant/LinuxCharacterControl.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

constexpr int kDeadlineMs = 15000;
test::SoundServer *g_server = nullptr;

int streamsPlaying()
{
    return g_server->streamsPlaying();
}

TEST(Sound, SpeechIsPlayedAsItIsMadeAndStopEndsIt)
{
    if (g_server->missing())
        GTEST_SKIP() << g_server->missing() << " missing";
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
    ombrel::test::SoundServer server;
    ombrel::linux_platform::g_server = &server;
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
