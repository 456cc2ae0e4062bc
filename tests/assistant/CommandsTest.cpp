/*
 * Each test picks a command by name through agent.chooseCommand and checks its effects on the main
 * window, the program's end, the tray icon, the spoken sentences, launched processes and the
 * desktop help call. Every test starts from the fixture's shown character. A name is acted on only
 * when it matches exactly, so a name in another case or with added spaces falls through and does
 * nothing.
 */
#include "AssistantFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class CommandsTest : public AssistantTest
{
protected:
    void SetUp() override { shownCharacter(); }
};

} // namespace

TEST_F(CommandsTest, OptionsShowsTheWindowOnTheTabLastSelected)
{
    app.main.selectTab(3);
    app.main.hideWindow();
    // Clearing the recorded window calls after the hide leaves only what Options itself did, which
    // must be a show followed by a focus.
    h.fake.window.calls.clear();
    agent.chooseCommand("Options");
    EXPECT_EQ(h.fake.window.calls, (std::vector<std::string> { "show", "focus" }));
    EXPECT_TRUE(h.fake.window.visible);
    // The tab chosen before hiding is still selected, so Options shows the window without
    // resetting its tab.
    EXPECT_EQ(app.main.selectedTab(), 3);
    // Options works on the window alone and sends nothing to the character.
    EXPECT_TRUE(agent.calls.empty());
}

TEST_F(CommandsTest, ExitEndsTheProgram)
{
    // The icon is marked present first, so the test can see Exit remove it.
    h.fake.icon.present = true;
    agent.chooseCommand("Exit");
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(h.fake.events.quitCalled);
    EXPECT_FALSE(h.fake.icon.present);
    EXPECT_TRUE(agent.calls.empty());
}

TEST_F(CommandsTest, SpeakTimeSaysTheClockText)
{
    // Each row sets the clock and expects one sentence, spoken form then balloon form. A whole
    // hour switches to the hundred-hours wording: 15:00:00 gives 15hundread and 1500 hours, and
    // 6:00:00 gives O6hundread and 0600 hours. Other times stay unpadded, so 18:05:09 reads
    // 18:5:9.
    const std::vector<std::tuple<int, int, int, std::string>> cases = {
        { 18, 5, 9, "Time now is 18:5:9 | Time Now is : 18:5:9" },
        { 15, 4, 7, "Time now is 15:4:7 | Time Now is : 15:4:7" },
        { 15, 0, 0, "Time now is 15hundread hours | Time Now is : 1500 hours" },
        { 6, 0, 0, "Time now is O6hundread hours | Time Now is : 0600 hours" },
    };
    for (const auto &[hour, minute, second, said] : cases) {
        SCOPED_TRACE(said);
        // Calling forget() in each round means sentences() holds only this round's speech.
        forget();
        h.fake.clock.set(2026, 12, 12, hour, minute, second);
        agent.chooseCommand("SpeakTime");
        EXPECT_EQ(sentences(), std::vector<std::string> { said });
    }
}

TEST_F(CommandsTest, PlayVCDWithoutFilesSaysSoWithTheHyphenOnlyInTheSpokenText)
{
    // A fresh fixture has found no video files, so PlayVCD takes the refusal path.
    ASSERT_EQ(app.vcd.fileCount(), 0);
    agent.chooseCommand("PlayVCD");
    // Only the spoken half writes CD ROM without the hyphen; the balloon half keeps CD-ROM.
    EXPECT_EQ(sentences(),
        std::vector<std::string> { "VCD is not inserted in CD-ROM drive | VCD is not inserted in CD ROM drive" });
    EXPECT_TRUE(h.fake.processes.launches.empty());
}

TEST_F(CommandsTest, PlayVCDWithFilesPlays)
{
    // With autoplay off, the poll only lists the three files of the video disc and leaves playing
    // to the command.
    preset(Control::chkAutoPlayVCD, 0);
    h.fake.drive.disc = FakeDrive::Disc::Video;
    app.vcd.PollCD();
    ASSERT_EQ(app.vcd.fileCount(), 3);
    forget();
    // Launches are cleared after the poll, so the single launch counted below comes from the
    // command.
    h.fake.processes.launches.clear();
    agent.chooseCommand("PlayVCD");
    EXPECT_EQ(h.fake.processes.launches.size(), 1U);
    // Any sentence may be said while playing, but none may be the no-disc refusal.
    for (const std::string &said : sentences())
        EXPECT_EQ(said.find("VCD is not inserted"), std::string::npos);
}

TEST_F(CommandsTest, HelpShowsTheCurrentHelpFile)
{
    agent.chooseCommand("Help");
    EXPECT_EQ(h.fake.desktop.calls, std::vector<std::string> { "help HELP.HLP" });
}

TEST_F(CommandsTest, TrayCommandsReachTheTray)
{
    // No drive has been found: both refuse with the same sentence.
    for (const std::string command : { "Eject", "Close" }) {
        SCOPED_TRACE(command);
        forget();
        agent.chooseCommand(command);
        EXPECT_EQ(sentences(),
            std::vector<std::string> { "Unable to find CD drive in your computer. | "
                                       "Unable to find CD drive in your computer." });
    }
}

TEST_F(CommandsTest, UnknownOrMiscasedNamesDoNothing)
{
    // Empty, lower-cased, upper-cased and spaced variants of real commands, plus a name that is
    // never registered.
    for (const std::string name : { "", "options", "EXIT", "Speak Time", "Stop" })
        agent.chooseCommand(name);
    // No journal entry beginning with agent: means nothing reached the character.
    EXPECT_TRUE(journal.matching("agent:").empty());
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(h.fake.window.calls.empty());
    EXPECT_TRUE(h.fake.desktop.calls.empty());
}
