/*
 * Tests of the notice shown with the warning. They cover its text for each action, its withdrawal
 * when the alarm fires or the toggle is released, and its cancel, which must act exactly as a
 * click on the toggle. The helpers pick notice entries out of the journal, find where an entry
 * stands, read the profile, and strip the notice's own entries so the rest can be compared with a
 * plain click.
 */
#include "AlarmFixture.h"

#include <fstream>
#include <sstream>

using namespace ombrel;
using namespace ombrel::test;

namespace {

class NoticeTest : public AlarmTest
{
protected:
    // With a profile, so that the saves write it.
    void SetUp() override
    {
        // Loads the settings before the fixture's own setup, so a profile exists for the saves to
        // write.
        app.settings.LoadSettings();
        AlarmTest::SetUp();
    }
    std::vector<std::string> notices() const { return fake.journal.matching("notice:"); }
    // Where the first entry starting with prefix stands in the journal; -1 when it is not there.
    long journalIndex(const std::string &prefix) const
    {
        // Returns the first entry that starts with the prefix, so a later repeat does not move the
        // index.
        const auto &entries = fake.journal.entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].rfind(prefix, 0) == 0)
                return static_cast<long>(i);
        }
        return -1;
    }
    std::string profile() const
    {
        std::ifstream file(app.settings.profilePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The journal without the notice's own entries and log lines: what the rest of the program did.
    std::vector<std::string> effects() const
    {
        std::vector<std::string> found;
        for (const std::string &entry : fake.journal.entries) {
            // Drops the notice entries and the cancel's log line, leaving only what a toggle click
            // would also produce.
            if (entry.rfind("notice:", 0) != 0 && entry != "log: cancelled from the notice")
                found.push_back(entry);
        }
        return found;
    }
};

} // namespace

TEST_F(NoticeTest, TheWarningShowsOneNoticeOfTheActionBeforeItIsSaid)
{
    // Indexed by action. Only opening an application names the path, in quotes; the time shown is
    // the alarm's, not the warning's.
    const std::string expected[] = {
        "notice: show One minute before shutdown | Your system shuts down at 10:01:30.",
        "notice: show One minute before reboot | Your system restarts at 10:01:30.",
        "notice: show One minute before opening application | \"C:\\Windows\\NotePad.exe\" opens at 10:01:30.",
    };
    for (int action = 0; action < 3; ++action) {
        SCOPED_TRACE(action);
        clockAt(10, 0, 0);
        arm("10:01:30", action);
        forget();
        runTo(10, 0, 31);

        EXPECT_EQ(notices(), std::vector<std::string> { expected[action] });
        EXPECT_TRUE(fake.notice.shown);
        // The notice appears before the warning is spoken.
        EXPECT_LT(journalIndex("notice: show"), journalIndex("agent: speak"));
        // Releases through the options state between cases, without clicking the toggle.
        app.options.setValue(Control::chkEnableTimer, 0);
    }
}

TEST_F(NoticeTest, WithoutAPathTheNoticeNamesNoFile)
{
    // With an empty path the notice speaks of the application in general.
    app.options.setText(Control::txtApplicationPath, "");
    arm("10:01:30", 2);
    forget();
    runTo(10, 0, 31);

    EXPECT_EQ(notices(),
        std::vector<std::string> {
            "notice: show One minute before opening application | The application opens at 10:01:30." });
}

TEST_F(NoticeTest, CancelReleasesAndStoresTheAlarmAsOffAndNothingHappensAtItsTime)
{
    arm("10:01:30");
    runTo(10, 0, 31);
    ASSERT_TRUE(fake.notice.shown);
    forget();

    // Cancelling from the notice; the checks that follow match those of a released toggle.
    fake.notice.cancel();

    EXPECT_EQ(toggle(), 0);
    EXPECT_EQ(control(Control::chkEnableTimer).text, "Click Here To Enable Timer");
    EXPECT_EQ(control(Control::chkEnableTimer).color, (Rgb { 0, 0, 255 }));
    EXPECT_TRUE(control(Control::txtTimer).visible);
    EXPECT_FALSE(control(Control::lblTimer).visible);
    EXPECT_NE(profile().find("Enable&Disable=0"), std::string::npos) << profile();
    EXPECT_EQ(notices(), std::vector<std::string> { "notice: withdraw" });

    forget();
    // Running past the alarm's time does nothing.
    runTo(10, 2, 0);
    EXPECT_TRUE(fake.system.calls.empty());
    EXPECT_TRUE(speeches().empty());
    EXPECT_TRUE(notices().empty());
}

TEST_F(NoticeTest, CancelDoesWhatAClickOnTheToggleDoes)
{
    // A second application, prepared the same way, whose alarm is released by clicking the toggle
    // instead.
    AppHarness clicked;
    // Repeats the fixture's setup on the given application: clock at 10:0:0, alarm typed as
    // 10:01:30 and armed, then run past the 10:0:30 warning before the journal is cleared.
    auto prepare = [](FakePlatform &platform, Ombrel &application) {
        application.settings.LoadSettings();
        platform.agent.loaded[modAssistant::kCharId] = "Pebble.ACS";
        application.options.setValue(Control::chkShowAssistant, 1);
        application.tickCount.longTimerTime = 1;
        platform.ticks.setInterval(1000);
        platform.clock.set(2026, 12, 12, 10, 0, 0);
        platform.ticks.setEnabled(false);
        platform.ticks.setEnabled(true);
        platform.window.type(Control::txtTimer, "10:01:30");
        platform.window.clickValue(Control::chkEnableTimer, 1);
        platform.events.runUntil(ms(10, 0, 31));
        platform.journal.clear();
    };
    // The same character list as the fixture's, so both profiles store the same index.
    clicked.app->options.addComboItem("Pebble");
    clicked.fake.agent.loadableFiles.insert("Pebble.ACS");
    prepare(fake, app);
    prepare(clicked.fake, *clicked.app);

    fake.notice.cancel();
    clicked.fake.window.clickValue(Control::chkEnableTimer, 0);

    // The click's journal starts with the withdrawal, which effects() strips on the cancel's side.
    // The rest must match entry for entry.
    EXPECT_EQ(effects(),
        (std::vector<std::string>(clicked.fake.journal.entries.begin() + 1, clicked.fake.journal.entries.end())));
    EXPECT_EQ(clicked.fake.journal.entries.front(), "notice: withdraw");
    for (Control shown : { Control::chkEnableTimer, Control::txtTimer, Control::lblTimer }) {
        SCOPED_TRACE(controlName(shown));
        const ControlState &mine = fake.window.at(shown);
        const ControlState &theirs = clicked.fake.window.at(shown);
        EXPECT_EQ(mine.value, theirs.value);
        EXPECT_EQ(mine.text, theirs.text);
        EXPECT_EQ(mine.color, theirs.color);
        EXPECT_EQ(mine.visible, theirs.visible);
    }
    std::ifstream theirProfile(clicked.app->settings.profilePath());
    std::stringstream theirText;
    theirText << theirProfile.rdbuf();
    // Both profiles end byte for byte the same.
    EXPECT_EQ(profile(), theirText.str());
    EXPECT_NE(profile().find("Enable&Disable=0"), std::string::npos);
}

TEST_F(NoticeTest, TheAlarmWithdrawsItsNoticeBeforeItActs)
{
    arm("10:01:30");
    forget();
    runTo(10, 1, 40);

    EXPECT_EQ(notices().size(), 2u);
    EXPECT_EQ(notices().back(), "notice: withdraw");
    EXPECT_FALSE(fake.notice.shown);
    // The notice is withdrawn before the system call.
    EXPECT_LT(journalIndex("notice: withdraw"), journalIndex("system: shutdown"));
}

TEST_F(NoticeTest, ACancelDuringTheActionsPauseChangesNothing)
{
    arm("10:01:30");
    runTo(10, 0, 31);
    // The notice is gone once the alarm fires; an answer that was already on its way still arrives.
    atTime(10, 1, 31, 500, [&] {
        fake.notice.shown = true;
        forget();
        fake.notice.cancel();
        EXPECT_TRUE(fake.journal.entries.empty());
    });
    runTo(10, 1, 40);

    // The shutdown still comes.
    EXPECT_EQ(fake.system.calls, std::vector<std::string> { "shutdown" });
}

TEST_F(NoticeTest, ReleasingTheToggleWithdrawsTheNotice)
{
    arm("10:01:30");
    runTo(10, 0, 31);
    forget();

    fake.window.clickValue(Control::chkEnableTimer, 0);

    EXPECT_EQ(notices(), std::vector<std::string> { "notice: withdraw" });
}

TEST_F(NoticeTest, NoWarningNoNotice)
{
    // Less than a minute ahead means there is no warning, so no notice appears, yet the shutdown
    // still runs.
    arm("10:00:40");
    runTo(10, 0, 45);

    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(fake.system.calls, std::vector<std::string> { "shutdown" });
}
