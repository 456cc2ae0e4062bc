/*
 * Tests how the drive watch follows a disc that is taken out and put back. RemovableDisc renames
 * its image away and back, and the test ticks until the drive thread's latest presence changes. It
 * then counts surveys, which are full readings of the disc, and spoken announcements. A FIFO
 * standing at the drive's path plays something that is no drive.
 */
#include "RealCd.h"
#include "RemovableDisc.h"

#include <QTemporaryDir>

#include <sys/stat.h>

using namespace ombrel;
using namespace ombrel::test;
using namespace std::chrono_literals;

namespace {

using Presence = linux_platform::DiscState::Presence;

// Handles Qt's events until the drive's latest answer is presence, for at most ten seconds.
bool driveSays(RealCd &cd, Presence presence)
{
    return cd.tickUntil([&] { return cd.drive->latest().presence == presence; }, 10s);
}

TEST(DriveWatch, EachInsertedDiscIsReadOnce)
{
    REQUIRE_ARTEFACTS();
    RemovableDisc disc;
    ASSERT_TRUE(disc.insertCopyOf(Artefacts::shared().dataIso));
    RealCd cd(disc.path());
    ASSERT_TRUE(driveSays(cd, Presence::Readable));
    // Many looks at the drive, one reading of the disc.
    cd.tickUntil([] { return false; }, 2s);
    EXPECT_EQ(cd.drive->surveys(), 1);
    EXPECT_EQ(cd.app->vcd.LastDiscKind, "CD");

    ASSERT_TRUE(disc.takeOut());
    ASSERT_TRUE(driveSays(cd, Presence::None));
    // One tick after the drive reports no disc, so that the application takes in the removal.
    cd.tick();
    EXPECT_EQ(cd.app->vcd.LastDiscKind, "NO_CD");
    ASSERT_TRUE(disc.putBack());
    ASSERT_TRUE(driveSays(cd, Presence::Readable));
    cd.tickUntil([] { return false; }, 1s);
    EXPECT_EQ(cd.drive->surveys(), 2);
    EXPECT_EQ(cd.app->vcd.LastDiscKind, "CD");
    // One announcement for each insertion.
    EXPECT_EQ(cd.fake.agent.callsOf("speak").size(), 2u);
}

TEST(DriveWatch, SomethingThatIsNoDriveIsNoDisc)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath(QStringLiteral("cdrom")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RealCd cd(fifo);
    cd.tick();
    // The drive takes the FIFO's file name, not "image".
    EXPECT_EQ(cd.app->vcd.CDDrive, "cdrom");
    EXPECT_EQ(cd.app->vcd.LastDiscKind, "NO_CD");
}

} // namespace
