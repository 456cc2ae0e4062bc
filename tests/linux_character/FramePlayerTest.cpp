/*
 * Tests FramePlayer against a real CharacterWindow, using a hand-built character in which every
 * frame asks for a sound named after itself. The recorded sounds therefore spell out the frames
 * shown, in order. The fixture counts each end reported and appends each sound asked for, then
 * each test plays an animation and waits on those.
 */
#include "platform/linux/character/FramePlayer.h"

#include "CharacterTestSupport.h"
#include "platform/linux/stage/CharacterWindow.h"

#include <QTest>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ombrel::linux_platform {
namespace {

constexpr int kDeadlineMs = 15000;

// Every frame asks for a sound of its own name, so the sounds asked for tell the frames shown, in order.
Frame frame(const char *sound, int next)
{
    Frame made;
    made.svg = test::smallPicture("#3070f0");
    // Short 20 ms frames keep each animation and each wait quick.
    made.durationMs = 20;
    made.next = next;
    made.sound = QString::fromLatin1(sound);
    return made;
}

CharacterData character()
{
    CharacterData data;
    data.name = QStringLiteral("Cube");
    data.width = 64;
    data.height = 64;
    // The rest pose's one frame asks for no sound, so returning to it adds nothing to the recorded
    // string.
    data.animations.push_back({ kRestPose, { frame("", Frame::kRest) } });
    // Out of order on purpose: 0, then 2, then 1.
    data.animations.push_back({ QStringLiteral("Hop"), { frame("a", 2), frame("c", Frame::kRest), frame("b", 1) } });
    // Its one frame jumps back to itself, so Spin never ends on its own and adds "s" on each turn.
    data.animations.push_back({ QStringLiteral("Spin"), { frame("s", 0) } });
    for (const char *sound : { "a", "b", "c", "s" })
        data.sounds.push_back({ QString::fromLatin1(sound) });
    return data;
}

class Player : public ::testing::Test
{
protected:
    // Shown from the start, since sounds are only asked for while the window is seen.
    Player() { m_window.show(); }

    const Animation &animation(const char *name) { return *m_data.animation(QLatin1String(name)); }

    const CharacterData m_data = character();
    CharacterWindow m_window { m_data, QStringLiteral("player") };
    int m_ended = 0;
    std::string m_sounds;
    // Members are built in the order declared, so m_data exists before the window and player built
    // from it.
    FramePlayer m_player { m_data, m_window, [this] { ++m_ended; },
        [this](const SoundRecipe &recipe) { m_sounds += recipe.name.toStdString(); } };
};

TEST_F(Player, FramesFollowEachOnesNextToTheRestPoseThenItEnds)
{
    m_player.play(animation("Hop"));
    EXPECT_TRUE(m_player.playing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_ended == 1; }, kDeadlineMs));
    // Hop goes from frame 0 (a) to frame 2 (b), then to frame 1 (c), then to the rest pose, giving
    // "abc".
    EXPECT_EQ(m_sounds, "abc");
    EXPECT_FALSE(m_player.playing());
    // Its picture is drawn away from the event loop, and shown once it is.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_window.currentFrame() == &animation("RestPose").frames.front(); }, kDeadlineMs));
}

TEST_F(Player, SoundsAreAskedForOnlyWhileTheyAreOnAndTheWindowIsSeen)
{
    const struct
    {
        bool on;
        bool shown;
        const char *sounds;
    } cases[] = { { true, true, "abc" }, { false, true, "" }, { true, false, "" } };
    for (const auto &c : cases) {
        m_sounds.clear();
        m_player.setSoundEffectsOn(c.on);
        m_window.setVisible(c.shown);
        // The count so far, because ends add up across the cases.
        const int ended = m_ended;
        m_player.play(animation("Hop"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_ended == ended + 1; }, kDeadlineMs));
        EXPECT_EQ(m_sounds, c.sounds) << "on " << c.on << ", shown " << c.shown;
    }
}

TEST_F(Player, StopEndsALoopWhereItIsWithoutSayingItEnded)
{
    m_player.play(animation("Spin"));
    // Three sounds mean Spin has turned at least three times.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_sounds.size() >= 3; }, kDeadlineMs));
    m_player.stop();
    EXPECT_FALSE(m_player.playing());
    const std::string heard = m_sounds;
    // 200 ms is ten frames of 20 ms, so an unchanged string shows no frame followed the stop.
    QTest::qWait(200);
    EXPECT_EQ(m_sounds, heard) << "frames went on after the stop";
    // stop() does not call the end callback.
    EXPECT_EQ(m_ended, 0);
}

} // namespace
} // namespace ombrel::linux_platform
