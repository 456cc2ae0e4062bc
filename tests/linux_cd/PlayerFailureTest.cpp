/*
 * Checks that an autoplay run stops at its first file when that file's player fails. The test
 * rebuilds the application on a LinuxProcesses whose reader is the false program, so every reading
 * fails. It then ticks until the player handle clears and checks that the run neither moved on nor
 * ejected the tray. It skips when the images cannot be made or mpv is missing.
 */
#include "RealCd.h"

#include <QStandardPaths>

using namespace ombrel;
using namespace ombrel::test;
using namespace std::chrono_literals;

namespace {

TEST(PlayerFailure, AFileThatCannotBeReadEndsTheRunAtTheFirstFile)
{
    if (!Artefacts::shared().problem.empty())
        GTEST_SKIP() << "cannot make the disc images: " << Artefacts::shared().problem;
    if (QStandardPaths::findExecutable("mpv").isEmpty())
        GTEST_SKIP() << "mpv is not installed";
    RealCd cd(Artefacts::shared().videoCue);
    // The application goes first, since it was built on the platform and processes that are
    // replaced below.
    cd.app.reset();
    // A reader that fails on every file, as one does on a disc it cannot read.
    cd.processes
        = std::make_unique<linux_platform::LinuxProcesses>(linux_platform::sourceForPath(Artefacts::shared().videoCue),
            linux_platform::PlayerSettings { QStandardPaths::findExecutable("false"),
                { QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null") } });
    // The same fakes and drive as before, with only the processes swapped.
    cd.platform = std::make_unique<Platform>(Platform { cd.fake.clock, cd.fake.events, cd.fake.ticks, cd.fake.agent,
        cd.fake.icon, cd.fake.window, cd.fake.about, cd.fake.dialogs, cd.fake.desktop, cd.fake.files, cd.fake.disk,
        *cd.drive, *cd.processes, cd.fake.system, cd.fake.autostart, cd.fake.locale, cd.fake.log });
    cd.app = std::make_unique<Ombrel>(*cd.platform);
    cd.fake.agent.loaded[modAssistant::kCharId] = "Test.acs";
    // The new application needs the options set again.
    for (Control option : { Control::chkHideAfterPlay, Control::chkCloseAfterEjection, Control::chkOpenDataCD })
        cd.app->options.setValue(option, 0);
    cd.app->options.setValue(Control::chkAutoPlayVCD, 1);
    // Eject after close is on, so a tray left closed shows the run did not finish.
    cd.app->options.setValue(Control::chkEjectCDAfterClose, 1);
    modVCDPlay &vcd = cd.app->vcd;

    cd.tick();
    ASSERT_EQ(vcd.playback.PlayIndex, 1);
    ASSERT_NE(vcd.PlayerProcess, 0);
    EXPECT_TRUE(cd.tickUntil([&] { return vcd.PlayerProcess == 0; }, 30s)) << "the failed player was never noticed";
    // Two more seconds give the watch time to start a next file, if it wrongly would.
    cd.tickUntil([] { return false; }, 2s);
    EXPECT_EQ(vcd.playback.PlayIndex, 1) << "the watch went on to the next file";
    EXPECT_EQ(cd.fake.window.at(Control::lstVCDFiles).index, 0);
    EXPECT_FALSE(vcd.tray.TrayOpenedByProgram);
}

} // namespace
