/*
 * Checks the eject and close actions on the CD tray and the automatic close that may follow an
 * eject. Tests reach the actions through window buttons, tray icon menu items or CDTrayDoor
 * directly. They then watch the journal for speech and door moves and read the tray state in
 * vcd.tray. tickOfNextClose moves time one second at a time, so the tick that starts a close can
 * be compared with the tick count at which the tray opened.
 */
#include "CdFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class Tray : public CdFixture
{
protected:
    // A drive with a data disc that has been reported, so the tray controls are enabled.
    void driveFound()
    {
        fake.drive.disc = Disc::Data;
        seconds(1);
        // The journal is cleared after the first report, so tests see only what follows.
        fake.journal.clear();
    }
    void playerRunning()
    {
        // Handle 7 counts as running and is the player, so tray requests see a player in progress.
        fake.processes.running.insert(7);
        vcd.PlayerProcess = 7;
    }
    // Ticks one by one until the tray closes; returns the tick that started the close, 0 if none came.
    std::int32_t tickOfNextClose(int limit = 40)
    {
        for (int i = 0; i < limit; ++i) {
            // The tick about to run is the current count plus one. It is taken before the advance,
            // so a close found during that second is tied to it.
            const std::int32_t tick = app.tickCount.longTimerTime + 1;
            const std::size_t closes = fake.journal.matching("drive: close").size();
            seconds(1);
            // Only a rise in close entries counts, so earlier closes are not taken for a new one.
            if (fake.journal.matching("drive: close").size() > closes)
                return tick;
        }
        return 0;
    }
};

TEST_F(Tray, EjectAndCloseAnnounceWaitAndThenMoveTheDoor)
{
    driveFound();
    for (bool open : { true, false }) {
        fake.journal.clear();
        const double before = elapsed();
        fake.window.click(open ? Control::cmdEjectCD : Control::cmdCloseCD);
        const std::string sentence = open ? "Ejecting CD Tray" : "Closing CD Tray";
        std::vector<std::string> order = entries({ "agent: speak", "drive: open", "drive: close" });
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order[0], "agent: speak CharId \\map=\"" + sentence + "\"=\"" + sentence + "\"\\");
        EXPECT_EQ(order[1], open ? "drive: open cd" : "drive: close cd");
        // The click says the sentence, waits three seconds, then moves the door, all before it
        // returns.
        EXPECT_EQ(elapsed() - before, 3.0);
        // Opening by the program sets the flag, and closing clears it.
        EXPECT_EQ(vcd.tray.TrayOpenedByProgram, open);
    }
}

struct GuardCase
{
    bool open;
    std::string spoken;
    std::string balloon;
};

class PlayerGuard : public Tray, public ::testing::WithParamInterface<GuardCase>
{
};

TEST_P(PlayerGuard, RefusesAtOnceWhileThePlayerRuns)
{
    const GuardCase &c = GetParam();
    driveFound();
    playerRunning();
    const double before = elapsed();
    fake.icon.choose(c.open ? MenuItem::mnuEjectCD : MenuItem::mnuCloseCD);
    EXPECT_EQ(said(), std::vector<std::string> { c.spoken });
    EXPECT_EQ(balloons(), std::vector<std::string> { c.balloon });
    // A refusal takes no simulated time and moves nothing.
    EXPECT_EQ(elapsed(), before);
    EXPECT_TRUE(fake.journal.matching("drive:").empty());
    EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
}

INSTANTIATE_TEST_SUITE_P(Sentences, PlayerGuard,
    ::testing::Values(GuardCase { true, "Can Not Eject CD ROM, because VCD is still playing in your computer.",
                          "Can not eject CD ROM, because VCD is still playing in your computer." },
        GuardCase { false, "CD tray is already closed.", "CD tray is already closed." }));

TEST_F(Tray, WithoutAFoundDriveTheTrayIsNotMoved)
{
    fake.drive.drive.clear();
    seconds(1);
    fake.journal.clear();
    for (bool open : { true, false }) {
        const double before = elapsed();
        vcd.CDTrayDoor(open);
        EXPECT_EQ(said().back(), "Unable to find CD drive in your computer.");
        EXPECT_EQ(balloons().back(), "Unable to find CD drive in your computer.");
        // The sentence is followed by the usual three-second wait even when there is no drive.
        EXPECT_EQ(elapsed() - before, 3.0);
    }
    EXPECT_TRUE(fake.journal.matching("drive: open").empty());
    EXPECT_TRUE(fake.journal.matching("drive: close").empty());
    EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
}

TEST_F(Tray, EjectByButtonClosesTenTicksAfterTheNextSupervision)
{
    setOption(Control::chkCloseAfterEjection, 1);
    driveFound();
    fake.window.click(Control::cmdEjectCD);
    const std::int32_t opened = app.tickCount.longTimerTime;
    // For example, an eject on tick 5 is first supervised on tick 6, and the close starts on tick
    // 16.
    EXPECT_EQ(tickOfNextClose(), opened + 1 + 10);
    EXPECT_EQ(said().back(), "Closing CD Tray");
}

TEST_F(Tray, OptionOffLeavesTheTrayOpenAndCheckingItLaterDoesNotCloseIt)
{
    driveFound();
    fake.window.click(Control::cmdEjectCD);
    seconds(3);
    fake.window.clickValue(Control::chkCloseAfterEjection, 1);
    // Switching the option on after an eject by hand schedules nothing for that opening.
    EXPECT_EQ(tickOfNextClose(20), 0);
}

TEST_F(Tray, RefusedAutomaticCloseIsRetriedElevenTicksLater)
{
    setOption(Control::chkCloseAfterEjection, 1);
    driveFound();
    fake.window.click(Control::cmdEjectCD);
    playerRunning();
    std::vector<std::int32_t> refusals;
    for (int i = 0; i < 30; ++i) {
        const std::size_t before = said().size();
        seconds(1);
        if (said().size() > before && said().back() == "CD tray is already closed.")
            refusals.push_back(app.tickCount.longTimerTime);
    }
    ASSERT_GE(refusals.size(), 2u);
    // After a refusal, the next try comes eleven ticks later.
    EXPECT_EQ(refusals[1] - refusals[0], 11);
    EXPECT_TRUE(vcd.tray.TrayOpenedByProgram);

    fake.processes.endAll();
    const std::int32_t closed = tickOfNextClose();
    ASSERT_NE(closed, 0) << "no close came";
    // Once the player ends, the close comes at the next retry at the latest.
    EXPECT_LE(closed - refusals.back(), 11);
    EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
}

TEST_F(Tray, TicksDuringAnAutomaticCloseDoNotStartAnotherOne)
{
    setOption(Control::chkCloseAfterEjection, 1);
    driveFound();
    fake.window.click(Control::cmdEjectCD);
    tickOfNextClose();
    seconds(5);
    EXPECT_EQ(countOf(said(), "Closing CD Tray"), 1);
    EXPECT_EQ(fake.journal.matching("drive: close").size(), 1u);
    // The mark is reset to 0 once the close has started.
    EXPECT_EQ(vcd.tray.CloseTrayAtTick, 0);
}

TEST_F(Tray, ChangingTheOptionStartsTheCountdownOver)
{
    setOption(Control::chkCloseAfterEjection, 1);
    driveFound();
    fake.window.click(Control::cmdEjectCD);
    seconds(3);
    ASSERT_NE(vcd.tray.CloseTrayAtTick, 0);
    fake.window.clickValue(Control::chkCloseAfterEjection, 0);
    fake.window.clickValue(Control::chkCloseAfterEjection, 1);
    EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
    // Toggling the option off and on clears both the flag and the mark, so the pending close is
    // dropped.
    EXPECT_EQ(vcd.tray.CloseTrayAtTick, 0);

    // Well past the old mark, the next opening still gets its full ten ticks.
    seconds(15);
    fake.window.click(Control::cmdEjectCD);
    const std::int32_t opened = app.tickCount.longTimerTime;
    // The new eject counts from its own tick, with nothing left from the dropped mark.
    EXPECT_EQ(tickOfNextClose(), opened + 1 + 10);
}

TEST_F(Tray, TrayClosedByHandIsStillClosedByTheProgram)
{
    setOption(Control::chkCloseAfterEjection, 1);
    driveFound();
    fake.window.click(Control::cmdEjectCD);
    const std::int32_t opened = app.tickCount.longTimerTime;
    // The open tray reads as no disc; then the user pushes it in and the disc reads again.
    fake.drive.disc = Disc::None;
    seconds(2);
    ASSERT_EQ(vcd.LastDiscKind, "NO_CD");
    fake.drive.disc = Disc::Data;
    seconds(2);
    ASSERT_NE(vcd.LastDiscKind, "NO_CD");
    fake.journal.clear();

    // The readings in between do not disturb the schedule set at the eject.
    EXPECT_EQ(tickOfNextClose(), opened + 1 + 10);
    EXPECT_EQ(said().back(), "Closing CD Tray");
    EXPECT_EQ(fake.journal.matching("drive: close"), std::vector<std::string> { "drive: close cd" });
    EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
}

} // namespace
