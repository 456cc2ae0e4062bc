/*
 * Tests the Linux drive layer against real disc images. Each RealCd supervises one image, and
 * after the drive's thread has answered and one simulated tick has passed, the test checks how the
 * application classified the disc, what status and file list its window shows, and whether the
 * assistant spoke. The reader program runs as a child process to check that it writes a named
 * video CD file to standard output. A drive built without a source reports no drive and throws
 * when probed.
 */
#include "RealCd.h"
#include "platform/linux/cd/LinuxOpticalDrive.h"

#include <QProcess>

using namespace ombrel;
using namespace ombrel::test;

namespace {

TEST(DriveLayer, VideoCdImageIsClassifiedAndItsFilesListed)
{
    REQUIRE_ARTEFACTS();
    RealCd cd(Artefacts::shared().videoCue);
    // tick waits for the drive's first answer, then advances the fake events by 1000 ms, so the
    // application handles the disc on exactly one tick.
    cd.tick();
    EXPECT_EQ(cd.app->vcd.CDDrive, "image");
    EXPECT_EQ(cd.app->vcd.LastDiscKind, "VCD");
    EXPECT_EQ(cd.fake.window.at(Control::lblVCDPlayStatus).text, "Status : Video CD is inserted in image drive.");
    EXPECT_EQ(
        cd.fake.window.at(Control::lstVCDFiles).items, (std::vector<std::string> { "AVSEQ01.DAT", "AVSEQ02.DAT" }));
    // The first file of the list is selected.
    EXPECT_EQ(cd.fake.window.at(Control::lstVCDFiles).index, 0);
}

TEST(DriveLayer, ImagesAreClassifiedByWhatTheyHold)
{
    REQUIRE_ARTEFACTS();
    const Artefacts &images = Artefacts::shared();
    struct Case
    {
        std::string image;
        std::string kind;
    };
    // An empty ISO classifies as an empty kind, while FIFOs and missing paths both give "NO_CD".
    const Case cases[] = {
        { images.dataIso, "CD" },
        { images.mpegavIso, "CD" },
        { images.datIso, "VCD" },
        { images.emptyIso, "" },
        { images.audioCue, "CD" },
        { images.loneAudioBin, "CD" },
        { images.namedCue, "VCD" },
        { images.loneBin, "VCD" },
        // Refused without waiting for a writer that never comes.
        { images.fifoCue, "NO_CD" },
        { images.fifoIso, "NO_CD" },
        { images.path("missing.cue"), "NO_CD" },
        { images.path("missing.iso"), "NO_CD" },
    };
    for (const Case &c : cases) {
        RealCd cd(c.image);
        // ClassifyDisc is called directly below, so only the drive's answer is needed, not a tick.
        cd.waitForDrive();
        EXPECT_EQ(cd.app->vcd.ClassifyDisc("image"), c.kind) << c.image;
    }
}

TEST(DriveLayer, VideoCdImagesInOtherLayoutsListTheirFilesAndStream)
{
    REQUIRE_ARTEFACTS();
    for (const std::string &image : { Artefacts::shared().namedCue, Artefacts::shared().loneBin }) {
        RealCd cd(image);
        cd.tick();
        EXPECT_EQ(
            cd.fake.window.at(Control::lstVCDFiles).items, (std::vector<std::string> { "AVSEQ01.DAT", "AVSEQ02.DAT" }))
            << image;
        // The reader gets the image path and a file name, and it must exit with status 0 within 30
        // s.
        QProcess reader;
        reader.start(
            QStringLiteral(OMBREL_VCD_READER), { QString::fromStdString(image), QStringLiteral("AVSEQ02.DAT") });
        ASSERT_TRUE(reader.waitForFinished(30000));
        EXPECT_EQ(reader.exitCode(), 0) << image;
        EXPECT_TRUE(reader.readAllStandardOutput().contains(QByteArray::fromHex("000001ba"))) << image;
    }
}

TEST(DriveLayer, DataImageIsAnnouncedAsADataCd)
{
    REQUIRE_ARTEFACTS();
    RealCd cd(Artefacts::shared().dataIso);
    cd.tick();
    EXPECT_EQ(cd.app->vcd.LastDiscKind, "CD");
    EXPECT_EQ(
        cd.fake.window.at(Control::lblVCDPlayStatus).text, "Status : Data Or Audio CD is inserted in image drive.");
    EXPECT_EQ(cd.fake.agent.callsOf("speak").size(), 1u);
}

TEST(DriveLayer, ReaderWritesTheMpegStreamOfAVideoCdFile)
{
    REQUIRE_ARTEFACTS();
    QProcess reader;
    // The name is asked for in lower case, while the listing shows it in upper case, and the test
    // still expects the reader to succeed.
    reader.start(QStringLiteral(OMBREL_VCD_READER),
        { QString::fromStdString(Artefacts::shared().videoCue), QStringLiteral("avseq01.dat") });
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0);
    const QByteArray stream = reader.readAllStandardOutput();
    // Whole 2324-byte sectors, holding MPEG program stream packs.
    EXPECT_EQ(stream.size() % 2324, 0);
    EXPECT_TRUE(stream.contains(QByteArray::fromHex("000001ba")));
    EXPECT_FALSE(stream.contains(QByteArray::fromHex("01006000")));
}

TEST(DriveLayer, ComputerWithoutADriveHasNoneToSupervise)
{
    // With no source there is nothing to find, and probing any name throws.
    linux_platform::LinuxOpticalDrive drive(std::nullopt);
    EXPECT_EQ(drive.firstDrive(), "");
    EXPECT_THROW(drive.probe("sr0"), PlatformError);
}

} // namespace
