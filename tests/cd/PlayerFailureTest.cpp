/*
 * Checks that a player which ends by failing on a file stops a Video CD run that has auto-play and
 * eject-at-end switched on. Construction inserts the disc and waits six seconds, so each test
 * starts with the first file already launched.
 */
#include "CdFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// A player that cannot play a file ends the run: the next file is not tried and the tray stays shut.
class PlayerFailure : public CdFixture
{
protected:
    PlayerFailure()
    {
        setOption(Control::chkAutoPlayVCD, 1);
        setOption(Control::chkEjectCDAfterClose, 1);
        fake.drive.disc = Disc::Video;
        seconds(6);
    }
};

TEST_F(PlayerFailure, PlayerThatFailsOnAFileStopsTheRun)
{
    struct Case
    {
        int filesPlayedWell;
        std::vector<std::string> launches;
    };
    const Case cases[] = {
        { 0, { "cd AVSEQ01.DAT" } },
        { 1, { "cd AVSEQ01.DAT", "cd AVSEQ02.DAT" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filesPlayedWell);
        fake.processes.launches.clear();
        // Removing and reinserting the disc starts the run over from the first file.
        fake.drive.disc = Disc::None;
        seconds(1);
        fake.drive.disc = Disc::Video;
        seconds(6);
        for (int i = 0; i < c.filesPlayedWell; ++i) {
            fake.processes.endAll();
            seconds(1);
        }
        // The current player ends as failing, after the given number of good ends.
        fake.processes.failing.insert(vcd.PlayerProcess);
        fake.processes.endAll();
        // Twenty seconds is time enough for any further start or eject to appear.
        seconds(20);
        EXPECT_EQ(fake.processes.launches, c.launches);
        EXPECT_EQ(vcd.PlayerProcess, 0);
        EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
        EXPECT_TRUE(entries({ "drive: open" }).empty());
    }
}

TEST_F(PlayerFailure, PlayerThatDoesNotStartLeavesNothingToWatch)
{
    fake.processes.failLaunch = true;
    fake.window.click(Control::cmdPlayVCD);
    // A failed start leaves no handle.
    EXPECT_EQ(vcd.PlayerProcess, 0);
    seconds(20);
    EXPECT_EQ(fake.processes.launches.size(), 2u); // the auto-play start and the button
    EXPECT_TRUE(entries({ "drive: open" }).empty());
}

} // namespace
