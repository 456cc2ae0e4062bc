/*
 * Checks how a detected disc is shown on the desktop. First comes the pure mapping from source and
 * disc state to an opening. Then a RealCd ticks over Artefacts images while a StubDesktop records
 * the fake udisks calls and the locations opened. These tests skip when the images or the stub's
 * tools are unavailable. The last test inserts and removes a copied image and expects each loop
 * device to be mounted, unmounted and deleted in turn.
 */
#include "RealCd.h"
#include "RemovableDisc.h"
#include "StubDesktop.h"
#include "helpers/ClockText.h"
#include "platform/linux/cd/DiscOpener.h"

#include <algorithm>
#include <filesystem>

using namespace ombrel;
using namespace ombrel::test;
using namespace std::chrono_literals;

namespace {

// canonical resolves links and relative parts, and throws if the image is gone.
std::string folderOf(const std::string &image)
{
    return std::filesystem::canonical(image).parent_path().string();
}

TEST(DiscOpening, TheWayToShowADiscFollowsWhatItHolds)
{
    using linux_platform::DiscOpening;
    using linux_platform::DiscState;
    using linux_platform::sourceForPath;
    using Kind = DiscOpening::Kind;
    // Every state is readable; iso and audio each copy data with one flag set.
    DiscState data;
    data.presence = DiscState::Presence::Readable;
    DiscState iso = data;
    iso.isoLayout = true;
    DiscState audio = data;
    audio.audioOnly = true;
    struct Case
    {
        std::string path;
        DiscState state;
        DiscOpening opening;
    };
    // Data devices mount and audio devices open a cdda location. An ISO is attached, with its
    // folder as the third field, and cue sheets of either kind open their folder.
    const Case cases[] = {
        { "/dev/sr0", data, { Kind::MountDevice, "/dev/sr0", {} } },
        { "/dev/sr0", audio, { Kind::Location, "cdda://sr0", {} } },
        { "/discs/photos.iso", iso, { Kind::AttachImage, "/discs/photos.iso", "/discs" } },
        { "/discs/holiday.cue", data, { Kind::Location, "/discs", {} } },
        { "/discs/album.cue", audio, { Kind::Location, "/discs", {} } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(linux_platform::openingFor(sourceForPath(c.path), c.state), c.opening) << c.path;
}

// With the options as shipped, each disc image is announced on the tick that meets it, the rest of that tick
// runs, and the desktop is asked to show the disc.
TEST(DiscOpening, EachDiscIsAnnouncedAndShownWithTheOptionsAsShipped)
{
    if (!Artefacts::shared().problem.empty())
        GTEST_SKIP() << "cannot make the disc images: " << Artefacts::shared().problem;
    StubDesktop desktop;
    if (desktop.toolMissing)
        GTEST_SKIP() << desktop.problem;
    ASSERT_TRUE(desktop.problem.empty()) << desktop.problem;
    const Artefacts &images = Artefacts::shared();
    const std::string dataIso = std::filesystem::canonical(images.dataIso).string();
    const std::string loop = "Mount /org/freedesktop/UDisks2/block_devices/loop7";
    const std::string dataSentence = "A data CD is detected in image drive";
    struct Case
    {
        std::string image;
        bool refuseLoop;
        std::string sentence;
        std::vector<std::string> udisks;
        std::string opened; // empty: nothing is shown
    };
    // With attaching allowed, the ISO is attached read-only and mounted as loop7, and the stub's
    // mount point opens. When attaching is refused, only LoopSetup is seen and the image's folder
    // opens instead. The Video CD is announced but opens nothing.
    const Case cases[] = {
        { images.dataIso, false, dataSentence, { "LoopSetup " + dataIso + " read-only", loop },
            "/run/media/test/DATA" },
        { images.dataIso, true, dataSentence, { "LoopSetup " + dataIso + " read-only" }, folderOf(images.dataIso) },
        { images.audioCue, false, dataSentence, {}, folderOf(images.audioCue) },
        { images.loneAudioBin, false, dataSentence, {}, folderOf(images.loneAudioBin) },
        { images.videoCue, false, "A video CD is detected in image drive.", {}, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.image + (c.refuseLoop ? " (attaching refused)" : ""));
        // The udisks calls are cleared per case, but the opened list is not, so its size is kept
        // as a baseline.
        desktop.udisks.clearCalls();
        desktop.udisks.refuseLoop = c.refuseLoop;
        linux_platform::DriveSettings settings = RealCd::quickDrive();
        settings.udisksBus = desktop.busAddress;
        RealCd cd(c.image, settings);
        // Loading the defaults is what must leave chkOpenDataCD at 1.
        cd.app->settings.SettingsAction("Load Default");
        ASSERT_EQ(cd.app->options.value(Control::chkOpenDataCD), 1);
        const std::size_t openedBefore = desktop.opened().size();

        // One tick must both announce the disc, in a single speak call whose \map tag holds the
        // sentence, and still update the clock label.
        cd.tick();
        const std::vector<std::string> speech = cd.fake.agent.callsOf("speak");
        ASSERT_EQ(speech.size(), 1u);
        EXPECT_NE(speech.front().find("\\map=\"" + c.sentence + "\""), std::string::npos) << speech.front();
        EXPECT_EQ(cd.fake.window.at(Control::lblTime).text, clockText(cd.fake.clock.localNow()));
        if (c.opened.empty()) {
            // A condition that never holds ticks a full second, giving any late opening time to
            // show.
            cd.tickUntil([] { return false; }, 1s);
            EXPECT_EQ(desktop.opened().size(), openedBefore);
            continue;
        }
        EXPECT_TRUE(cd.tickUntil([&] { return desktop.opened().size() > openedBefore; }, 20s));
        EXPECT_EQ(desktop.opened().back(), c.opened);
        EXPECT_EQ(desktop.udisks.calls(), c.udisks);
        // Exactly one opening per disc, not one per tick.
        EXPECT_EQ(desktop.opened().size(), openedBefore + 1);
    }
}

} // namespace

namespace {

// Each image attached through udisks is unmounted and detached when its disc goes, and the one still in
// is detached when the program ends; nothing else is.
TEST(DiscOpening, EveryAttachedImageIsDetachedWhenItsDiscGoesOrTheProgramEnds)
{
    REQUIRE_ARTEFACTS();
    StubDesktop desktop;
    if (desktop.toolMissing)
        GTEST_SKIP() << desktop.problem;
    ASSERT_TRUE(desktop.problem.empty()) << desktop.problem;
    RemovableDisc disc;
    ASSERT_TRUE(disc.insertCopyOf(Artefacts::shared().dataIso));
    // The disc is a copy that can be taken out and put back, and the attach call names its
    // canonical path.
    const std::string attach = "LoopSetup " + std::filesystem::canonical(disc.path()).string() + " read-only";
    const std::string loop = "/org/freedesktop/UDisks2/block_devices/loop";
    linux_platform::DriveSettings settings = RealCd::quickDrive();
    settings.udisksBus = desktop.busAddress;
    auto cd = std::make_unique<RealCd>(disc.path(), settings);
    // Set directly so that data discs are shown.
    cd->app->options.setValue(Control::chkOpenDataCD, 1);
    const auto called = [&](const std::string &call) {
        const std::vector<std::string> calls = desktop.udisks.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };

    // Each insertion should attach the next loop device, 7 then 8, and removal should unmount and
    // delete it before the disc goes back.
    for (const int number : { 7, 8 }) {
        SCOPED_TRACE(number);
        const std::string device = loop + std::to_string(number);
        ASSERT_TRUE(cd->tickUntil([&] { return called("Mount " + device); }, 20s)) << "the disc was not shown";
        ASSERT_TRUE(disc.takeOut());
        ASSERT_TRUE(cd->tickUntil([&] { return called("Delete " + device); }, 20s)) << "its image stays attached";
        ASSERT_TRUE(disc.putBack());
    }
    // The third insertion attaches loop9; destroying the RealCd should then detach it.
    ASSERT_TRUE(cd->tickUntil([&] { return called("Mount " + loop + "9"); }, 20s));
    cd.reset();

    // loop9 has a Delete but no Unmount, unlike the removals before it.
    const std::vector<std::string> expected { attach, "Mount " + loop + "7", "Unmount " + loop + "7",
        "Delete " + loop + "7", attach, "Mount " + loop + "8", "Unmount " + loop + "8", "Delete " + loop + "8", attach,
        "Mount " + loop + "9", "Delete " + loop + "9" };
    EXPECT_EQ(desktop.udisks.calls(), expected);
}

} // namespace
