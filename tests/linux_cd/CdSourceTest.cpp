/*
 * Checks how a CD source is chosen. The first optical drive is picked by number. An override
 * path's extension or /dev prefix gives its kind. Without an override the first drive's /dev node
 * is used, and a mount table yields a device's mount point.
 */
#include "platform/linux/cd/CdSource.h"

#include "platform/linux/cd/MountTable.h"

#include <gtest/gtest.h>

using namespace ombrel::linux_platform;

namespace {

TEST(CdSource, FirstDriveInDeviceOrder)
{
    struct Case
    {
        std::vector<std::string> names;
        std::string first;
    };
    // Drives sort by number, not text: sr2 precedes sr10. "srx" and a bare "sr" are no drives, and
    // no drive gives "".
    const Case cases[] = {
        { { "loop0", "sda", "sr1", "sr0" }, "sr0" },
        { { "sr10", "sr2", "nvme0n1" }, "sr2" },
        { { "sda", "loop3", "srx", "sr" }, "" },
        { {}, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstOpticalDrive(c.names), c.first);
}

TEST(CdSource, WhatTheOverrideNames)
{
    struct Case
    {
        std::string path;
        CdSource::Kind kind;
        std::string name;
    };
    // Extensions match in any case. Image files are named "image", while a device keeps its node
    // name.
    const Case cases[] = {
        { "/tmp/disc.cue", CdSource::Kind::CueBin, "image" },
        { "/tmp/DISC.BIN", CdSource::Kind::CueBin, "image" },
        { "/tmp/data.iso", CdSource::Kind::IsoImage, "image" },
        { "/dev/sr1", CdSource::Kind::Device, "sr1" },
    };
    for (const Case &c : cases) {
        const std::optional<CdSource> source = chooseSource(c.path, { "sr0" });
        ASSERT_TRUE(source);
        EXPECT_EQ(source->kind, c.kind) << c.path;
        EXPECT_EQ(source->path, c.path);
        EXPECT_EQ(source->name, c.name);
    }
}

TEST(CdSource, WithoutOverrideTheFirstDriveOrNothing)
{
    const std::optional<CdSource> drive = chooseSource("", { "sr1", "sr0" });
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->path, "/dev/sr0");
    EXPECT_EQ(drive->name, "sr0");
    EXPECT_FALSE(chooseSource("", { "sda" }));
}

TEST(MountTable, FindsTheDevicesMountPointWithEscapesDecoded)
{
    // "\\040" is the mount table's escaped space, decoded in the result.
    const std::string table = "proc /proc proc rw 0 0\n"
                              "/dev/sda1 / ext4 rw 0 0\n"
                              "/dev/sr0 /media/user/My\\040Disc iso9660 ro,nosuid 0 0\n";
    EXPECT_EQ(mountPointIn(table, "/dev/sr0"), "/media/user/My Disc");
    EXPECT_EQ(mountPointIn(table, "/dev/sr1"), "");
}

} // namespace
