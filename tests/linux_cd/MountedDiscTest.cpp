/*
 * Tests the helpers that read a mounted disc. videoFilesIn lists the .DAT files that sit directly
 * in an MPEGAV folder, whatever their case. probeFolder tells an empty mount from a readable one
 * and throws on a missing folder. requireDiscStatus accepts only the kernel's disc-OK status. The
 * fixture writes files under a temporary directory.
 */
#include "platform/linux/cd/MountedDisc.h"

#include "platform/Types.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/cdrom.h>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

// A folder standing in for the mount point of a disc.
class MountedDisc : public ::testing::Test
{
protected:
    void add(const std::string &relative)
    {
        const std::filesystem::path path = root() + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        // Each file gets a few bytes, so it is not empty.
        std::ofstream(path) << "data";
    }
    std::string root() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};

TEST_F(MountedDisc, ListsDatFilesOfTheMpegavFolderWithoutRegardToCase)
{
    add("mpegav/avseq01.dat");
    add("mpegav/AVSEQ02.DAT");
    add("mpegav/readme.txt");
    // A file in a subfolder of mpegav is not listed, and neither is one under SEGMENT.
    add("mpegav/sub/AVSEQ03.DAT");
    add("SEGMENT/ITEM0001.DAT");
    std::vector<std::string> files = videoFilesIn(root());
    // The files are sorted because the listing's order is not fixed, and byte order puts
    // "AVSEQ02.DAT" before "avseq01.dat".
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string> { "AVSEQ02.DAT", "avseq01.dat" }));
    EXPECT_EQ(probeFolder(root()), DiscProbe::Readable);
}

TEST_F(MountedDisc, MpegavWithoutDatFilesListsNothingAndAnEmptyRootIsEmpty)
{
    // The root has nothing in it yet.
    EXPECT_EQ(probeFolder(root()), DiscProbe::Empty);
    add("MPEGAV/INFO.TXT");
    EXPECT_TRUE(videoFilesIn(root()).empty());
    EXPECT_THROW(probeFolder(root() + "/gone"), PlatformError);
    EXPECT_THROW(videoFilesIn(root() + "/gone"), PlatformError);
}

TEST(DriveStatus, OnlyADiscInAClosedTrayIsReadable)
{
    EXPECT_NO_THROW(requireDiscStatus(CDS_DISC_OK));
    // -1 is refused like the named statuses.
    for (int status : { CDS_NO_DISC, CDS_TRAY_OPEN, CDS_DRIVE_NOT_READY, CDS_NO_INFO, -1 })
        EXPECT_THROW(requireDiscStatus(status), PlatformError) << status;
}

} // namespace
