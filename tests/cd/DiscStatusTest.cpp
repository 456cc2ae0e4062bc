/*
 * Checks how the once-per-second tick supervises the CD drive. It covers which drive is found and
 * how the status label, the four status pictures, and the play and tray controls follow each disc
 * kind. It also covers what is announced and how long the application waits afterwards. Each test
 * sets the fake drive's disc, lets simulated seconds pass, then reads control state, the fake
 * drive's call list and the journal. The DiscStatus helpers check whole groups at once, covering
 * both the window buttons and the tray icon's menu items.
 */
#include "CdFixture.h"
#include "helpers/ClockText.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class DiscStatus : public CdFixture
{
protected:
    // Exactly one of the four pictures may be visible. Passing -1 checks that none is.
    void expectPicture(int shown)
    {
        const Control pictures[]
            = { Control::imgCDStatus0, Control::imgCDStatus1, Control::imgCDStatus2, Control::imgCDStatus3 };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(control(pictures[i]).visible, i == shown) << "picture " << i;
    }
    void expectPlayControls(bool enabled)
    {
        EXPECT_EQ(control(Control::cmdPlayVCD).enabled, enabled);
        EXPECT_EQ(control(Control::lstVCDFiles).enabled, enabled);
        // The tray icon's menu item must follow the window controls.
        EXPECT_EQ(fake.icon.enabled[MenuItem::mnuPlayVCD], enabled);
    }
    void expectTrayControls(bool enabled)
    {
        EXPECT_EQ(control(Control::cmdEjectCD).enabled, enabled);
        EXPECT_EQ(control(Control::cmdCloseCD).enabled, enabled);
        EXPECT_EQ(fake.icon.enabled[MenuItem::mnuEjectCD], enabled);
        EXPECT_EQ(fake.icon.enabled[MenuItem::mnuCloseCD], enabled);
    }
};

TEST_F(DiscStatus, NoDriveKeepsTheDesignStateForTheWholeRun)
{
    // An empty drive name makes the fake report that there is no CD drive.
    fake.drive.drive.clear();
    seconds(30);
    EXPECT_EQ(vcd.CDDrive, "No_CD_Drive");
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status: CD-ROM is not found in your system");
    expectPicture(0);
    expectPlayControls(false);
    expectTrayControls(false);
    EXPECT_TRUE(said().empty());
    // Detected once; nothing is ever probed.
    EXPECT_EQ(fake.drive.calls, std::vector<std::string> { "detect" });
}

TEST_F(DiscStatus, OnlyTheFirstDriveIsDetectedOnceAndSupervised)
{
    fake.drive.drive = "sr0";
    fake.drive.disc = Disc::Data;
    seconds(2);
    // A second drive comes first in the system's list from now on: the program keeps to the one it found.
    fake.drive.drive = "sr1";
    // Five ticks in all, two before the switch and three after. The probe count of 5 below shows
    // each tick probed sr0 and never sr1.
    seconds(3);
    EXPECT_EQ(fake.drive.calls.front(), "detect");
    EXPECT_EQ(countOf(fake.drive.calls, "detect"), 1);
    EXPECT_EQ(countOf(fake.drive.calls, "probe sr0"), 5);
    EXPECT_EQ(countOf(fake.drive.calls, "probe sr1"), 0);
    EXPECT_EQ(countOf(fake.drive.calls, "list sr1"), 0);
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status : Data Or Audio CD is inserted in sr0 drive.");
    // The drive name found at detection is part of the sentence; other tests use the default name
    // cd.
    EXPECT_EQ(said(), std::vector<std::string> { "A data CD is detected in sr0 drive" });
}

TEST_F(DiscStatus, EmptyDriveAtTheFirstTick)
{
    seconds(1);
    EXPECT_EQ(vcd.LastDiscKind, "NO_CD");
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status : No CD is inserted in cd drive.");
    expectPicture(1);
    expectTrayControls(true);
    expectPlayControls(false);
    EXPECT_TRUE(said().empty());
}

TEST_F(DiscStatus, DataDiscWithAndWithoutTheFileManager)
{
    // One round with the file manager option on, one with it off. Each round clears the journal
    // and first reads an empty drive, so the data disc is a change the tick reports.
    for (int open : { 1, 0 }) {
        SCOPED_TRACE(open);
        fake.journal.clear();
        setOption(Control::chkOpenDataCD, open);
        fake.drive.disc = Disc::None;
        seconds(1);
        fake.drive.disc = Disc::Data;
        seconds(1);
        EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status : Data Or Audio CD is inserted in cd drive.");
        expectPicture(2);
        expectPlayControls(false);
        std::vector<std::string> expected;
        if (open)
            expected.push_back("drive: show cd");
        expected.push_back(
            R"(agent: speak CharId \map="A data CD is detected in cd drive"="A data CD is detected in cd drive"\)");
        // Including "events:" proves no application wait follows a data disc announcement, because
        // the fixture's own advances are filtered out.
        EXPECT_EQ(entries({ "drive: show", "agent: speak", "events:" }), expected);
    }
}

TEST_F(DiscStatus, DiscTheDesktopCannotShowIsStillAnnouncedAndTheTickGoesOn)
{
    setOption(Control::chkOpenDataCD, 1);
    fake.drive.disc = Disc::Data;
    // The desktop fails to show the disc, yet the tick must still finish its other work.
    fake.drive.failOpen = true;
    seconds(1);
    EXPECT_EQ(vcd.LastDiscKind, "CD");
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status : Data Or Audio CD is inserted in cd drive.");
    EXPECT_EQ(said(), std::vector<std::string> { "A data CD is detected in cd drive" });
    // The rest of the tick ran: the clock label shows the time of the tick that met the disc.
    EXPECT_EQ(control(Control::lblTime).text, clockText(fake.clock.localNow()));
    seconds(4);
    // Showing is tried once, on the tick that met the disc, and not again on later ticks.
    EXPECT_EQ(countOf(fake.drive.calls, "show cd"), 1);
    EXPECT_EQ(said().size(), 1u);
}

TEST_F(DiscStatus, VideoCdWithoutAutoPlayListsAnnouncesAndWaitsThreeSeconds)
{
    fake.drive.disc = Disc::Video;
    seconds(1);
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status : Video CD is inserted in cd drive.");
    expectPicture(3);
    expectPlayControls(true);
    // The list holds the disc's video files, with the first one selected.
    EXPECT_EQ(control(Control::lstVCDFiles).items, fake.drive.videoFiles);
    EXPECT_EQ(control(Control::lstVCDFiles).index, 0);
    EXPECT_EQ(entries({ "agent: speak", "events:", "processes:" }),
        (std::vector<std::string> {
            R"(agent: speak CharId \map="A video CD is detected in cd drive."="A video CD is detected in cd drive."\)",
            waitUntil(4) }));
    EXPECT_TRUE(fake.processes.launches.empty());
    EXPECT_FALSE(fake.window.visible);
}

TEST_F(DiscStatus, VideoCdWithAutoPlayComesToTheFrontAndPlaysAfterFourSeconds)
{
    setOption(Control::chkAutoPlayVCD, 1);
    fake.drive.disc = Disc::Video;
    seconds(1);
    EXPECT_EQ(entries({ "window:", "agent: speak", "events:", "processes:" }),
        (std::vector<std::string> { "window: show", "window: tab 2", "window: focus",
            R"(agent: speak CharId \map="A video CD is detected in cd drive. Playing in Windows Media Player."="A video CD is detected in cd drive. Playing in Windows Media Player."\)",
            waitUntil(5), "processes: launch cd AVSEQ01.DAT" }));
    EXPECT_EQ(app.main.selectedTab(), 2);
    // The wait ran inside the one requested second, so five seconds have passed.
    EXPECT_EQ(elapsed(), 5.0);
    // One file has been started.
    EXPECT_EQ(vcd.playback.PlayIndex, 1);
}

TEST_F(DiscStatus, MpegavFolderWithoutDatFilesIsADataDisc)
{
    fake.drive.disc = Disc::Video;
    // A Video disc with no files to list reads as a data disc.
    fake.drive.videoFiles.clear();
    seconds(1);
    EXPECT_EQ(vcd.LastDiscKind, "CD");
    expectPicture(2);
}

TEST_F(DiscStatus, NestedTicksDuringTheAnnouncementDoNotReportTheDiscAgain)
{
    fake.drive.disc = Disc::Video;
    seconds(10);
    EXPECT_EQ(said().size(), 1u);
    // The ticks inside the three-second wait probed the drive and saw no change.
    EXPECT_GE(countOf(fake.drive.calls, "probe cd"), 9);
    // Nesting of at least 2 shows ticks ran inside the announcement's wait.
    EXPECT_GE(fake.events.deepestNesting, 2);
}

TEST_F(DiscStatus, EmptyKindChangesNothingButTheTrayControls)
{
    fake.drive.disc = Disc::Empty;
    seconds(2);
    // An Empty reading sets no kind and keeps the state the window was designed with.
    EXPECT_EQ(vcd.LastDiscKind, "");
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status: CD-ROM is not found in your system");
    expectPicture(0);
    expectTrayControls(false);

    fake.drive.disc = Disc::Video;
    seconds(5);
    fake.drive.disc = Disc::Empty;
    seconds(1);
    EXPECT_EQ(vcd.LastDiscKind, "");
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status : Video CD is inserted in cd drive.");
    // After a Video CD, an Empty reading hides all four pictures. The label and both control
    // groups stay as the Video CD left them.
    expectPicture(-1);
    expectPlayControls(true);
    expectTrayControls(true);
}

TEST_F(DiscStatus, RemovingAndReinsertingTheSameVideoCd)
{
    fake.drive.disc = Disc::Video;
    seconds(5);
    fake.drive.disc = Disc::None;
    seconds(1);
    EXPECT_EQ(control(Control::lblVCDPlayStatus).text, "Status : No CD is inserted in cd drive.");
    // Removing the disc empties the file list.
    EXPECT_TRUE(control(Control::lstVCDFiles).items.empty());
    expectPlayControls(false);
    expectTrayControls(true);
    EXPECT_EQ(said().size(), 1u);
    fake.drive.disc = Disc::Video;
    seconds(1);
    // The same disc is announced again, because the no-disc reading came in between.
    EXPECT_EQ(said().size(), 2u);
}

} // namespace
