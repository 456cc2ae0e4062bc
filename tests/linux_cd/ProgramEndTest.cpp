#include "RealCd.h"
#include "StubPlayer.h"

#include <QFile>

#include <optional>

using namespace ombrel;
using namespace ombrel::test;
using namespace std::chrono_literals;

namespace {

// Stands first on PATH as mpv while it lives: a player that hangs, reading nothing, until it is told to go
// on; then it reads its input to the end, as a player does, and ends.
class HangingPlayer
{
public:
    HangingPlayer()
        : m_stub(QStringLiteral("echo $$ > '%1/pid'\n"
                                "while [ ! -e '%1/go-on' ] && [ -d '%1' ]; do sleep 0.05; done\n"
                                "cat > /dev/null\n"
                                "touch '%1/ended'\n"))
    {
    }
    // Lets a stub that still hangs end with the test.
    ~HangingPlayer() { goOn(); }
    HangingPlayer(const HangingPlayer &) = delete;
    HangingPlayer &operator=(const HangingPlayer &) = delete;

    int pid() const { return m_stub.read("pid").trimmed().toInt(); }
    void goOn() { QFile(m_stub.file("go-on")).open(QIODevice::WriteOnly); }
    // It read its input to the end and ended.
    bool ended() const { return QFile::exists(m_stub.file("ended")) && !processRuns(pid()); }

private:
    StubPlayer m_stub;
};

// Handles Qt's events until done() holds or the real deadline has passed.
bool eventually(const std::function<bool()> &done, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        RealCd::waitForEvents(50);
    }
    return true;
}

// The program ends (by Exit or a signal, both of which unwind it) while a player hangs: its reader ends
// with the program, and the player, left open for the viewer, ends once it reads on and finds no more.
TEST(ProgramEnd, TheReaderEndsWithTheProgramAndThePlayerAtTheEndOfItsInput)
{
    if (!Artefacts::shared().problem.empty())
        GTEST_SKIP() << "cannot make the disc images: " << Artefacts::shared().problem;
    HangingPlayer player;
    std::optional<RealCd> cd(std::in_place, Artefacts::shared().videoCue);
    ASSERT_NE(cd->processes->launchPlayer("image", "AVSEQ01.DAT"), 0);
    std::vector<int> readers;
    ASSERT_TRUE(eventually(
        [&] {
            readers = childrenNamed("ombrel-vcd-read");
            return player.pid() != 0 && !readers.empty();
        },
        20s));
    ASSERT_EQ(readers.size(), 1u);
    // Long enough for the reader to fill the pipe and wait on the player.
    eventually([] { return false; }, 1s);
    ASSERT_TRUE(processRuns(readers.front())) << "the reader ended on its own";

    cd.reset();

    EXPECT_TRUE(eventually([&] { return !processRuns(readers.front()); }, 10s)) << "the reader outlived the program";
    EXPECT_TRUE(processRuns(player.pid())) << "the player was not left to the viewer";
    player.goOn();
    EXPECT_TRUE(eventually([&] { return player.ended(); }, 30s)) << "the player waits for ever";
}

} // namespace
