/*
 * Tests the Linux player layer. It covers the command chosen between mpv and vlc, a full autoplay
 * run of a two-file video CD through the real mpv, the reaping of a player the watch no longer
 * asks about, and the refusal to start without a reader or a source. PlayerExits wraps mpv so that
 * each exit status can be read back afterwards.
 */
#include "RealCd.h"
#include "StubPlayer.h"

#include <QStandardPaths>

using namespace ombrel;
using namespace ombrel::test;
using namespace std::chrono_literals;

namespace {

// Stands first on PATH as mpv while it lives: runs the real mpv and notes each exit status.
class PlayerExits
{
public:
    // The script runs the real mpv with every argument it was given, appends the exit status to
    // the exits file and exits with that same status.
    explicit PlayerExits(const QString &realMpv)
        : m_stub(QStringLiteral("\"") + realMpv
            + QStringLiteral("\" \"$@\"\nstatus=$?\necho $status >> '%1/exits'\nexit $status\n"))
    {
    }
    // Empty parts are dropped, so "0\n0\n" gives {"0", "0"}.
    QStringList statuses() const { return QString::fromUtf8(m_stub.read("exits")).split('\n', Qt::SkipEmptyParts); }

private:
    StubPlayer m_stub;
};

TEST(Player, CommandPrefersMpvThenVlcAndReadsTheStreamFromStandardInput)
{
    using linux_platform::LinuxProcesses;
    // With mpv present the command is mpv without a terminal, titled with the file name, reading
    // "-", which is standard input.
    const QStringList mpv = LinuxProcesses::playerCommand("/usr/bin/mpv", "/usr/bin/vlc", "AVSEQ01.DAT", {});
    EXPECT_EQ(mpv, (QStringList { "/usr/bin/mpv", "--no-terminal", "--force-media-title=AVSEQ01.DAT", "-" }));
    // An empty mpv path falls back to vlc, which also reads from "-".
    const QStringList vlc = LinuxProcesses::playerCommand("", "/usr/bin/vlc", "AVSEQ01.DAT", {});
    EXPECT_EQ(vlc.first(), "/usr/bin/vlc");
    EXPECT_EQ(vlc.last(), "-");
    // With neither player the command is empty.
    EXPECT_TRUE(LinuxProcesses::playerCommand("", "", "AVSEQ01.DAT", {}).isEmpty());
}

TEST(Player, MpvPlaysEachFileToItsEndAndTheWatchStartsTheNext)
{
    if (!Artefacts::shared().problem.empty())
        GTEST_SKIP() << "cannot make the disc images: " << Artefacts::shared().problem;
    if (QStandardPaths::findExecutable("mpv").isEmpty())
        GTEST_SKIP() << "mpv is not installed";
    RealCd cd(Artefacts::shared().videoCue);
    modVCDPlay &vcd = cd.app->vcd;
    cd.app->options.setValue(Control::chkAutoPlayVCD, 1);
    cd.app->options.setValue(Control::chkEjectCDAfterClose, 1);
    // Children are counted before any player starts, so the count after the run can be compared
    // with it.
    const int childrenBefore = childProcesses();
    const PlayerExits exits(QStandardPaths::findExecutable("mpv"));

    cd.tick();
    ASSERT_EQ(vcd.playback.PlayIndex, 1);
    ASSERT_NE(vcd.PlayerProcess, 0);
    EXPECT_TRUE(cd.tickUntil([&] { return vcd.playback.PlayIndex == 2; }, 30s)) << "the second file never started";
    EXPECT_EQ(cd.fake.window.at(Control::lstVCDFiles).index, 1);
    // Because eject after close is on, the tray opening is the sign that the run ended.
    EXPECT_TRUE(cd.tickUntil([&] { return vcd.tray.TrayOpenedByProgram; }, 30s)) << "the run never ended";
    EXPECT_EQ(vcd.playback.PlayIndex, 0);
    EXPECT_EQ(vcd.PlayerProcess, 0);
    // No player is still being watched once the run is over.
    EXPECT_EQ(cd.processes->watchedCount(), 0);
    // One player for each of the two files, and each played its file to the end.
    EXPECT_EQ(exits.statuses(), (QStringList { "0", "0" }));

    // Every player and reader has been reaped.
    EXPECT_TRUE(cd.tickUntil([&] { return childProcesses() == childrenBefore; }, 10s));
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(Player, APlayerNoLongerWatchedIsStillReaped)
{
    if (!Artefacts::shared().problem.empty())
        GTEST_SKIP() << "cannot make the disc images: " << Artefacts::shared().problem;
    if (QStandardPaths::findExecutable("mpv").isEmpty())
        GTEST_SKIP() << "mpv is not installed";
    RealCd cd(Artefacts::shared().videoCue);
    const int childrenBefore = childProcesses();
    // A second launch takes the place of the first as the watched player.
    const ProcessHandle replaced = cd.processes->launchPlayer("image", "AVSEQ01.DAT");
    const ProcessHandle newest = cd.processes->launchPlayer("image", "AVSEQ02.DAT");
    ASSERT_NE(replaced, 0);
    ASSERT_NE(newest, 0);
    EXPECT_EQ(cd.processes->state(newest), PlayerState::Running);
    // Only the newest is asked about, as the watch does.
    EXPECT_TRUE(cd.tickUntil([&] { return cd.processes->state(newest) != PlayerState::Running; }, 30s));
    EXPECT_TRUE(cd.tickUntil(
        [&] {
            // The state is asked again on each pass while waiting for the watched count to reach
            // zero and the child count to return to its starting value.
            cd.processes->state(newest);
            return cd.processes->watchedCount() == 0 && childProcesses() == childrenBefore;
        },
        30s));
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(Player, NothingStartsWithoutAFileOrAReader)
{
    // A reader path that does not exist gives handle 0.
    linux_platform::LinuxProcesses noReader(
        linux_platform::sourceForPath("/tmp/none.cue"), linux_platform::PlayerSettings { "/nonexistent/reader", {} });
    EXPECT_EQ(noReader.launchPlayer("image", "AVSEQ01.DAT"), 0);
    // With no source, launching also gives 0.
    linux_platform::LinuxProcesses noSource(std::nullopt, linux_platform::PlayerSettings { OMBREL_VCD_READER, {} });
    EXPECT_EQ(noSource.launchPlayer("image", "AVSEQ01.DAT"), 0);
    // A handle that was never launched reports Ended.
    EXPECT_EQ(noSource.state(1), PlayerState::Ended);
}

} // namespace
