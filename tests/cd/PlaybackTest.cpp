/*
 * Checks how the files of a Video CD are played one after another. It covers the announcement
 * before a start, the optional window hide, how the next file is chosen, the eject when the run
 * ends and the automatic close after it. insertVideoCd lets the announcement and any auto-play
 * start finish. playerEnds stops the running players and gives the tick one second to notice. The
 * parameterised cases cover all four pairings of auto-play and hide-after-play.
 */
#include "CdFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// In the cases below, this sentence is said before a start only with hide-after-play on.
constexpr const char *kPlaying = "Playing in Windows Media Player.";

class Playback : public CdFixture
{
protected:
    // Inserts a Video CD and lets its announcement (and, with auto-play, the first start) finish.
    void insertVideoCd()
    {
        fake.drive.disc = Disc::Video;
        // One tick, the four-second auto-play wait, then one more tick.
        seconds(6);
    }
    // The newest player ends and the next tick notices.
    void playerEnds()
    {
        fake.processes.endAll();
        seconds(1);
    }
};

struct HideCase
{
    int autoPlay;
    int hide;
    // What is said from the disc's insertion to the third file's start.
    std::vector<std::string> sentences;
};

class HideAfterPlay : public Playback, public ::testing::WithParamInterface<HideCase>
{
};

TEST_P(HideAfterPlay, AnnouncesWaitsAndHidesForEachFile)
{
    const HideCase &c = GetParam();
    setOption(Control::chkAutoPlayVCD, c.autoPlay);
    setOption(Control::chkHideAfterPlay, c.hide);
    setOption(Control::chkEjectCDAfterClose, 1);
    // The window is shown first so that hiding it is a visible change.
    fake.window.show();
    insertVideoCd();
    if (!c.autoPlay)
        fake.window.click(Control::cmdPlayVCD);
    playerEnds();
    seconds(3);
    playerEnds();
    seconds(3);
    EXPECT_EQ(said(), c.sentences);
    EXPECT_EQ(
        fake.processes.launches, (std::vector<std::string> { "cd AVSEQ01.DAT", "cd AVSEQ02.DAT", "cd AVSEQ03.DAT" }));
    // One hide per file, and only with the option on.
    EXPECT_EQ(static_cast<int>(fake.journal.matching("window: hide").size()), c.hide ? 3 : 0);
    EXPECT_EQ(fake.window.visible, !c.hide);
    // Each hide comes after its three-second wait and before its player starts.
    const std::vector<std::string> order = entries({ "window: hide", "processes: launch" });
    // Hides and launches must alternate, hide first.
    for (std::size_t i = 0; c.hide && i + 1 < order.size(); i += 2) {
        EXPECT_EQ(order[i], "window: hide");
        EXPECT_EQ(order[i + 1].rfind("processes: launch", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HideAfterPlay,
    ::testing::Values(
        HideCase {
            1, 1, { "A video CD is detected in cd drive. Playing in Windows Media Player.", kPlaying, kPlaying } },
        HideCase { 0, 1, { "A video CD is detected in cd drive.", kPlaying, kPlaying, kPlaying } },
        HideCase { 1, 0, { "A video CD is detected in cd drive. Playing in Windows Media Player." } },
        HideCase { 0, 0, { "A video CD is detected in cd drive." } }));

TEST_F(Playback, HideAfterPlayWaitsThreeSecondsBeforeTheStart)
{
    setOption(Control::chkHideAfterPlay, 1);
    insertVideoCd();
    fake.journal.clear();
    const double before = elapsed();
    fake.window.click(Control::cmdPlayVCD);
    // The hide option adds the three-second wait inside the click.
    EXPECT_EQ(elapsed() - before, 3.0);
    EXPECT_EQ(entries({ "agent: speak", "window: hide", "processes:" }).size(), 3u);
}

TEST_F(Playback, NoPlayerFoundSaysSoAndStartsNothing)
{
    fake.processes.hasPlayer = false;
    setOption(Control::chkAutoPlayVCD, 1);
    setOption(Control::chkHideAfterPlay, 1);
    insertVideoCd();
    EXPECT_EQ(said().back(), "No Windows Media Player is found in your computer to play.");
    EXPECT_EQ(balloons().back(), "No Windows Media Player is found in your computer to play.");
    EXPECT_TRUE(fake.processes.launches.empty());
    // Nothing was started, so the count stays at 0.
    EXPECT_EQ(vcd.playback.PlayIndex, 0);
    EXPECT_TRUE(fake.journal.matching("window: hide").empty());
}

TEST_F(Playback, ThreeFileRunAdvancesByCountEjectsAndClosesTenTicksLater)
{
    setOption(Control::chkAutoPlayVCD, 1);
    setOption(Control::chkEjectCDAfterClose, 1);
    setOption(Control::chkCloseAfterEjection, 1);
    insertVideoCd();
    playerEnds();
    playerEnds();
    EXPECT_EQ(fake.processes.launches.size(), 3u);
    // Index 2 is the third file in the list.
    EXPECT_EQ(control(Control::lstVCDFiles).index, 2);

    playerEnds();
    EXPECT_EQ(said().back(), "Ejecting CD Tray");
    EXPECT_EQ(fake.drive.calls.back(), "open cd");
    EXPECT_TRUE(vcd.tray.TrayOpenedByProgram);
    // The count returns to 0 when the eject ends the run.
    EXPECT_EQ(vcd.playback.PlayIndex, 0);
    const double opened = elapsed();
    // The mark is set on the tick that opened the tray, so the close starts ten ticks later.
    EXPECT_EQ(vcd.tray.CloseTrayAtTick, app.tickCount.longTimerTime + 10);
    while (fake.drive.calls.back() != "close cd" && elapsed() < opened + 30)
        seconds(1);
    // Ten ticks to the mark, plus the three-second announcement before the door moves.
    EXPECT_EQ(elapsed() - opened, 13.0);
    EXPECT_EQ(said().back(), "Closing CD Tray");
    EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
    EXPECT_EQ(vcd.tray.CloseTrayAtTick, 0);
    EXPECT_EQ(fake.processes.launches.size(), 3u);
}

TEST_F(Playback, NextFileIsChosenByCountNotByPosition)
{
    fake.drive.videoFiles = { "A.DAT", "B.DAT", "C.DAT", "D.DAT", "E.DAT" };
    setOption(Control::chkEjectCDAfterClose, 1);
    insertVideoCd();
    fake.window.choose(Control::lstVCDFiles, 2);
    fake.window.click(Control::cmdPlayVCD);
    for (int i = 0; i < 5; ++i)
        playerEnds();
    EXPECT_EQ(fake.processes.launches,
        (std::vector<std::string> { "cd C.DAT", "cd B.DAT", "cd C.DAT", "cd D.DAT", "cd E.DAT" }));
    EXPECT_EQ(countOf(fake.drive.calls, "open cd"), 1);
}

TEST_F(Playback, WithoutTheWatchAnEndedPlayerIsKeptUntilATrayRequestConsumesIt)
{
    insertVideoCd();
    fake.window.click(Control::cmdPlayVCD);
    const ProcessHandle player = vcd.PlayerProcess;
    ASSERT_NE(player, 0);
    playerEnds();
    seconds(5);
    // Without eject-after-close, the ended player's handle is kept across later ticks.
    EXPECT_EQ(vcd.PlayerProcess, player);
    EXPECT_EQ(fake.processes.launches.size(), 1u);
    fake.window.click(Control::cmdEjectCD);
    EXPECT_EQ(vcd.PlayerProcess, 0);
    EXPECT_EQ(said().back(), "Ejecting CD Tray");
}

TEST_F(Playback, PlayWhileAPlayerRunsStartsASecondOneAndWatchesTheNewest)
{
    insertVideoCd();
    fake.window.click(Control::cmdPlayVCD);
    const ProcessHandle first = vcd.PlayerProcess;
    fake.window.click(Control::cmdPlayVCD);
    EXPECT_NE(vcd.PlayerProcess, first);
    // Each start raises the count, so two button presses give 2.
    EXPECT_EQ(vcd.playback.PlayIndex, 2);
}

TEST_F(Playback, FailedStartRaisesTheCountAndWatchesNothing)
{
    fake.processes.failLaunch = true;
    setOption(Control::chkEjectCDAfterClose, 1);
    insertVideoCd();
    fake.window.click(Control::cmdPlayVCD);
    // A failed start still raises the count to 1 but keeps no handle.
    EXPECT_EQ(vcd.playback.PlayIndex, 1);
    EXPECT_EQ(vcd.PlayerProcess, 0);
    seconds(3);
    // Nothing to watch means no next file is started.
    EXPECT_EQ(fake.processes.launches.size(), 1u);
}

TEST_F(Playback, DiscRemovedWhilePlayingEndsTheRunQuietly)
{
    setOption(Control::chkAutoPlayVCD, 1);
    setOption(Control::chkEjectCDAfterClose, 1);
    insertVideoCd();
    fake.drive.disc = Disc::None;
    seconds(1);
    const std::size_t spoken = said().size();
    playerEnds();
    seconds(3);
    EXPECT_EQ(vcd.PlayerProcess, 0);
    // No further sentence, launch, eject or dialog follows the player's end.
    EXPECT_EQ(said().size(), spoken);
    EXPECT_EQ(fake.processes.launches.size(), 1u);
    EXPECT_EQ(countOf(fake.drive.calls, "open cd"), 0);
    EXPECT_TRUE(fake.dialogs.messages.empty());
}

} // namespace
