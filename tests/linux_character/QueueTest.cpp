/*
 * Tests the per-character request queue of LinuxCharacterControl. The fixture writes a small
 * character into a temporary characters folder and loads it. Each test then queues show, speak,
 * play, hide and stop requests and watches the CharacterWindow and SpeechBalloon that the test
 * helpers return. Requests return before they take effect, so every check spins the Qt event loop
 * through QTest::qWaitFor until the state appears or kDeadlineMs runs out. Later tests cover
 * position wrapping, the order of animation names, errors for unknown ids and names, unload and
 * reload, which file names load may accept, and installing the shipped characters.
 */
#include "CharacterOnScreen.h"
#include "CharacterTestSupport.h"
#include "platform/Types.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/characterfiles/ShippedCharacters.h"
#include "platform/linux/speech/AudioOutput.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/SpeechBalloon.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

// Upper bound for each wait. qWaitFor returns as soon as its condition holds, so a large value
// only costs time when a test fails.
constexpr int kDeadlineMs = 15000;

class CharacterQueue : public ::testing::Test
{
protected:
    // The file is written before load so the control finds it. The name is written as "cube.acs"
    // but loaded as "CUBE.ACS", so every test depends on load matching file names without regard
    // to case.
    CharacterQueue()
    {
        m_folder.write(QStringLiteral("cube.acs"), test::smallCharacterFile());
        m_control.load("CharId", "CUBE.ACS");
    }

    CharacterWindow &window() { return test::characterWindow("CharId"); }
    SpeechBalloon &balloon() { return test::speechBalloon("CharId"); }
    int sentencesWaiting() { return m_control.sentencesWaiting("CharId"); }
    // Tests compare frame pointers, not pictures, so "rest pose" means exactly the first Frame
    // object of the RestPose animation.
    const Frame &restFrame() { return test::firstFrame(window(), "RestPose"); }
    // A picture other than the rest pose is shown (there is none until the first is drawn).
    bool showsAnimation()
    {
        const Frame *shown = window().currentFrame();
        return shown && shown != &restFrame();
    }
    // Waits for the window to be shown, then hidden by a Hide queued last; whether a frame of that animation
    // was seen on the way.
    bool hiddenAfterShowing(const char *animation)
    {
        // seen is kept across polls because frames of the animation may come and go between two
        // polls; the wait itself ends only when the window hides.
        bool seen = false;
        // These are EXPECT and not ASSERT because gtest's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window().isVisible(); }, kDeadlineMs));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                seen = seen || test::showsAnimation(window(), animation);
                return !window().isVisible();
            },
            kDeadlineMs));
        return seen;
    }

    // Declared before m_control so the folder exists when m_control's initialiser reads its path.
    test::CharactersFolder m_folder;
    LinuxCharacterControl m_control { m_folder.path(), QString() };
};

TEST_F(CharacterQueue, ARequestReturnsAtOnceAndIsCarriedOutFromTheEventLoop)
{
    // show only queues the request, so the window is still hidden right after the call.
    m_control.show("CharId");
    EXPECT_FALSE(window().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isVisible(); }, kDeadlineMs));
}

TEST_F(CharacterQueue, HideAfterSpeechWaitsUntilTheSentenceWasShownAndSaid)
{
    m_control.show("CharId");
    // The balloon shows the second quoted part of \map, which differs here from the first, so the
    // check tells the written text apart from the spoken one.
    m_control.speak("CharId", R"(\map="Hello there"="Hello, there!"\)");
    m_control.hide("CharId");
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloon().isVisible(); }, kDeadlineMs));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(balloon().text(), QStringLiteral("Hello, there!"));
    // While its balloon is up, the sentence still counts as waiting; it leaves the count only once
    // it has been said.
    EXPECT_EQ(sentencesWaiting(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().isVisible(); }, kDeadlineMs));
    EXPECT_EQ(sentencesWaiting(), 0) << "hidden before the sentence was said";
    EXPECT_FALSE(balloon().isVisible());
}

TEST_F(CharacterQueue, StopEndsWhatPlaysAndClearsTheQueue)
{
    m_control.show("CharId");
    // Because Spin never ends by itself, the queue cannot reach the speech or the hide without a
    // stop.
    m_control.play("CharId", "Spin"); // loops until stopped
    m_control.speak("CharId", "Never said");
    m_control.hide("CharId");
    // Waiting for a frame other than the rest pose proves that Spin has really started before stop
    // is called.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsAnimation(); }, kDeadlineMs));
    m_control.stop("CharId");
    // No event loop runs between stop and these checks, so stop must empty the queue and restore
    // the rest frame during the call itself.
    EXPECT_EQ(sentencesWaiting(), 0);
    EXPECT_EQ(window().currentFrame(), &restFrame());
    // Nothing that was queued comes back to life.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // The queued hide was discarded with the rest, so the window stays up.
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().currentFrame(), &restFrame());
    EXPECT_FALSE(balloon().isVisible());
}

TEST_F(CharacterQueue, StopDuringASentenceEndsItAndItsBalloon)
{
    m_control.show("CharId");
    m_control.speak("CharId", "A sentence that takes a while to say, long enough to be stopped.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloon().isVisible(); }, kDeadlineMs));
    // The stop arrives while the balloon is visible and must hide it during the call.
    m_control.stop("CharId");
    EXPECT_FALSE(balloon().isVisible());
    EXPECT_EQ(sentencesWaiting(), 0);
}

TEST_F(CharacterQueue, StopAnimationEndsWhatPlaysAndItsQueuedKindButKeepsTheSentence)
{
    m_control.show("CharId");
    m_control.play("CharId", "Spin"); // loops until stopped
    m_control.speak("CharId", R"(\map="Opening application now"="Opening application now."\)");
    m_control.play("CharId", "Wave");
    m_control.hide("CharId");
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsAnimation(); }, kDeadlineMs));
    // stopAnimation ends the playing Spin and drops the queued Wave, but the sentence and the hide
    // behind it stay queued.
    m_control.stopAnimation("CharId");
    EXPECT_EQ(window().currentFrame(), &restFrame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloon().isVisible(); }, kDeadlineMs));
    EXPECT_EQ(balloon().text(), QStringLiteral("Opening application now."));
    // hiddenAfterShowing runs until the queued hide takes effect and reports whether any Wave
    // frame appeared on the way.
    EXPECT_FALSE(hiddenAfterShowing("Wave")) << "the queued Wave was played";
    EXPECT_EQ(sentencesWaiting(), 0);
    EXPECT_EQ(window().currentFrame(), &restFrame());
}

TEST_F(CharacterQueue, StopAnimationDuringASentenceLetsItFinishThenCarriesOnWithTheRest)
{
    m_control.show("CharId");
    m_control.speak("CharId", "A sentence that takes a while to say, long enough to be stopped.");
    m_control.play("CharId", "Wave");
    m_control.hide("CharId");
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloon().isVisible(); }, kDeadlineMs));
    // Here the sentence is current, so stopAnimation must leave it, its balloon and the waiting
    // count alone, yet still drop the queued Wave.
    m_control.stopAnimation("CharId");
    EXPECT_EQ(sentencesWaiting(), 1);
    EXPECT_TRUE(balloon().isVisible());
    EXPECT_FALSE(hiddenAfterShowing("Wave")) << "the queued Wave was played";
    EXPECT_EQ(sentencesWaiting(), 0);
}

TEST_F(CharacterQueue, AnimationsRunInOrderAndEndInTheRestPose)
{
    m_control.show("CharId");
    m_control.play("CharId", "Wave");
    // The lower-case name must be accepted, since a thrown PlatformError would fail the test.
    m_control.play("CharId", "wave");
    m_control.hide("CharId");
    EXPECT_TRUE(hiddenAfterShowing("Wave"));
    EXPECT_EQ(window().currentFrame(), &restFrame());
}

TEST_F(CharacterQueue, PlayOfAnUnknownNameFails)
{
    EXPECT_THROW(m_control.play("CharId", "Dance"), PlatformError);
    // An empty name is refused just like an unknown one.
    EXPECT_THROW(m_control.play("CharId", ""), PlatformError);
}

TEST_F(CharacterQueue, WithoutAudioTheBalloonStaysAboutAsLongAsTheSentence)
{
    m_control.show("CharId");
    // The duration is taken from synthesizing the spoken first part of the map, not the written "1
    // 2 3 4 5".
    const Utterance expected = m_control.voice().synthesize(QStringLiteral("One two three four five."));
    m_control.speak("CharId", R"(\map="One two three four five."="1 2 3 4 5"\)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloon().isVisible(); }, kDeadlineMs));
    // A temporary AudioOutput that starts at 22050 means a device is present, and the case only
    // concerns running without one.
    if (AudioOutput().start(22050))
        GTEST_SKIP() << "an audio device exists here";
    // Timing starts only after the balloon was seen, so part of its display time is missed; hence
    // the half. For example, a 2000 ms utterance requires at least 1000 ms here.
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !balloon().isVisible(); }, kDeadlineMs));
    // Not a timing assertion: only that the balloon did not vanish at once.
    EXPECT_GE(shown.elapsed(), expected.durationMs / 2);
}

TEST_F(CharacterQueue, AnEmptyWrittenPartShowsNoBalloonButIsSaid)
{
    m_control.show("CharId");
    // The written part of the map is empty while the spoken part is not.
    m_control.speak("CharId", R"(\map="Said only"=""\)");
    // The mouth moves: the sentence is said.
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::showsMouth(window()); }, kDeadlineMs));
    EXPECT_FALSE(balloon().isVisible());
    // The sentence must still leave the queue, so an absent balloon does not stall it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentencesWaiting() == 0; }, kDeadlineMs));
}

TEST_F(CharacterQueue, MalformedMarkupNeverHangs)
{
    m_control.show("CharId");
    // The inputs are unbalanced quotes, an unterminated map, a run of backslashes, quotes and
    // equals signs, an empty string and a map with both parts empty. Each must be consumed so the
    // queue drains.
    for (const char *markup : { R"(\map="a"b"="c\"\)", R"(\map=")", R"(\\\\"""===)", "", R"(\map=""=""\)" })
        m_control.speak("CharId", markup);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentencesWaiting() == 0; }, kDeadlineMs));
}

TEST_F(CharacterQueue, PositionIsSixteenBitScreenPixels)
{
    // Negative positions are kept as they are.
    m_control.setLeft("CharId", -1);
    m_control.setTop("CharId", -1);
    EXPECT_EQ(m_control.left("CharId"), -1);
    EXPECT_EQ(m_control.top("CharId"), -1);
    m_control.setLeft("CharId", 200);
    m_control.setTop("CharId", 150);
    EXPECT_EQ(m_control.left("CharId"), 200);
    EXPECT_EQ(m_control.top("CharId"), 150);
    // Positions wrap as signed 16-bit values: 70000 is stored as 70000 − 65536 = 4464.
    m_control.setLeft("CharId", 70000);
    EXPECT_EQ(m_control.left("CharId"), 70000 - 65536);
}

TEST_F(CharacterQueue, AnimationNamesComeInTheFilesOrder)
{
    // The names are not sorted: RestPose comes first and the Speak animations last, as in the
    // character file.
    const std::vector<std::string> names = m_control.animationNames("CharId");
    EXPECT_EQ(names,
        (std::vector<std::string> {
            "RestPose", "Wave", "Spin", "SpeakClosed", "SpeakSmall", "SpeakOpen", "SpeakRound" }));
}

TEST_F(CharacterQueue, EveryOperationOnAnIdNotLoadedFails)
{
    const std::vector<std::function<void()>> operations = { [&] { m_control.show("Other"); },
        [&] { m_control.hide("Other"); }, [&] { m_control.speak("Other", "Hi"); },
        [&] { m_control.play("Other", "Wave"); }, [&] { m_control.stop("Other"); },
        [&] { m_control.stopAnimation("Other"); }, [&] { m_control.left("Other"); }, [&] { m_control.top("Other"); },
        [&] { m_control.setLeft("Other", 1); }, [&] { m_control.setTop("Other", 1); },
        [&] { m_control.setSoundEffectsOn("Other", true); }, [&] { m_control.removeAllCommands("Other"); },
        [&] { m_control.addCommand("Other", "Help", "&Help"); }, [&] { m_control.animationNames("Other"); } };
    // The index is printed so that a failure names which operation did not throw.
    for (std::size_t i = 0; i < operations.size(); ++i)
        EXPECT_THROW(operations[i](), PlatformError) << "operation " << i;
}

TEST_F(CharacterQueue, UnloadingTwiceLetsTheNextLoadGoAhead)
{
    m_control.unload("CharId");
    EXPECT_THROW(m_control.show("CharId"), PlatformError);
    // Unloading an id that is not loaded is not an error.
    EXPECT_NO_THROW(m_control.unload("CharId"));
    // A failed load must leave the id free, so the final load of "cube.ACS" succeeds.
    EXPECT_THROW(m_control.load("CharId", "missing.acs"), PlatformError);
    EXPECT_NO_THROW(m_control.unload("CharId"));
    EXPECT_NO_THROW(m_control.load("CharId", "cube.ACS"));
}

TEST(CharacterLoad, FileNamesThatLeaveTheFolderAreRefused)
{
    test::CharactersFolder folder;
    folder.write(QStringLiteral("cube.acs"), test::smallCharacterFile());
    // A real character file under the folder's root rather than in the characters folder, so that
    // refusing "../outside.acs" cannot be put down to a missing file.
    QFile outside(folder.root() + QStringLiteral("/MSAgent/outside.acs"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(test::smallCharacterFile());
    outside.close();
    LinuxCharacterControl control(folder.path(), QString());
    // The names are a climb to the parent, an empty name, ".", "..", an absolute path and a name
    // inside a subfolder; each must throw.
    for (const char *name : { "../outside.acs", "", ".", "..", "/etc/passwd", "sub/cube.acs" })
        EXPECT_THROW(control.load("CharId", name), PlatformError) << name;
}

TEST(CharacterLoad, WithoutACharactersFolderNothingLoads)
{
    // Only the shipped directory is given, so the shipped Pip.ACS is not loadable by name.
    LinuxCharacterControl control(QString(), QStringLiteral(OMBREL_SHIPPED_DIR));
    EXPECT_THROW(control.load("CharId", "Pip.ACS"), PlatformError);
}

TEST(CharacterLoad, ShippedCharactersAreInstalledIntoAMissingOrEmptyFolder)
{
    QTemporaryDir home;
    const QString chars = home.path() + QStringLiteral("/Windows/MSAgent/Chars");
    // Constructing the control is enough to create the missing folder and copy the shipped
    // characters into it.
    LinuxCharacterControl control(chars, QStringLiteral(OMBREL_SHIPPED_DIR));
    const QStringList installed = QDir(chars).entryList({ QStringLiteral("*.ACS") }, QDir::Files);
    EXPECT_GE(installed.size(), 2);
    for (const QString &file : installed) {
        // Each installed file must load under its lower-cased name, and it is unloaded so the next
        // one can use the same id.
        EXPECT_NO_THROW(control.load("CharId", file.toLower().toStdString()));
        control.unload("CharId");
    }
    // A folder that already holds a character is left alone.
    QDir(chars).removeRecursively();
    test::CharactersFolder own;
    own.write(QStringLiteral("mine.acs"), test::smallCharacterFile());
    // The folder already holds mine.acs, so installShippedCharacters returns 0 and the folder
    // keeps its single file.
    EXPECT_EQ(installShippedCharacters(QStringLiteral(OMBREL_SHIPPED_DIR), own.path()), 0);
    EXPECT_EQ(QDir(own.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace ombrel::linux_platform
