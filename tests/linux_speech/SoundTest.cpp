// Speech heard through a sound server: a private PulseAudio with only a null sink, in a temporary runtime
// folder and home, started before the Qt application so that the program finds it as its default output.
#include "CharacterOnScreen.h"
#include "CharacterTestSupport.h"
#include "SoundServer.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/stage/CharacterWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>
#include <set>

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
    const CharacterWindow &window = test::characterWindow("CharId");
    const auto waiting = [&] { return control.sentencesWaiting("CharId"); };
    ASSERT_EQ(streamsPlaying(), 0);
    control.show("CharId");
    control.speak(
        "CharId", QStringLiteral("A long text typed into Talk It, said at once. ").repeated(80).toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::showsMouth(window); }, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 1; }, kDeadlineMs));
    control.stop("CharId");
    EXPECT_EQ(waiting(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 0; }, kDeadlineMs));
    // The next sentence plays again.
    control.speak("CharId", "And once more.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 1; }, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting() == 0; }, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 0; }, kDeadlineMs));
}

TEST(Sound, TheMouthMovesWhileTheSentenceIsHeardAndRestsAfterIt)
{
    if (g_server->missing())
        GTEST_SKIP() << g_server->missing() << " missing";
    test::SinkRecorder recorder;
    if (!recorder.running())
        GTEST_SKIP() << "parec missing";
    test::CharactersFolder folder;
    folder.write(QStringLiteral("cube.acs"), test::smallCharacterFile());
    LinuxCharacterControl control(folder.path(), QString());
    control.load("CharId", "cube.acs");
    const CharacterWindow &window = test::characterWindow("CharId");
    const auto frameOf = [&](const char *name) { return &test::firstFrame(window, name); };
    const std::set<const Frame *> openMouths { frameOf("SpeakSmall"), frameOf("SpeakOpen"), frameOf("SpeakRound") };
    const auto mouthOpen = [&] { return openMouths.count(window.currentFrame()) > 0; };
    control.show("CharId");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, kDeadlineMs));

    // A stopped sink plays nothing of the sentence, so the mouth stays shut however long it waits.
    ASSERT_TRUE(g_server->suspendSink(true));
    recorder.reset();
    control.speak("CharId", "Say aah, and open your mouth wide while you say it. Once more: aah.");
    // The sentence has begun once the mouth is shown, and its audio goes to the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::showsMouth(window); }, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamsPlaying() == 1; }, kDeadlineMs));
    QElapsedTimer held;
    held.start();
    bool moved = false;
    while (held.elapsed() < 1000) {
        QTest::qWait(5);
        moved = moved || mouthOpen();
    }
    EXPECT_FALSE(moved) << "the mouth moved while nothing was heard";
    EXPECT_FALSE(recorder.heard());

    // Once the sink plays, the sentence is heard and the mouth moves with it; after it, the character rests.
    ASSERT_TRUE(g_server->suspendSink(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.heard(); }, kDeadlineMs));
    EXPECT_TRUE(QTest::qWaitFor(mouthOpen, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.sentencesWaiting("CharId") == 0; }, kDeadlineMs));
    EXPECT_EQ(window.currentFrame(), frameOf("RestPose"));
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
