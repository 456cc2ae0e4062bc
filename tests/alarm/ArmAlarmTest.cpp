/*
 * Tests of arming and releasing the alarm and of loading a stored one. Each test types a time and
 * presses the toggle through the fake window. It then checks the window's controls, the options
 * state, the alarm module's caption and warning time, the character's speech, and the profile's
 * "Timer" section. AlarmLoadTest writes the profile itself and reloads the settings with the tick
 * count at zero, which is the start before any tick. The Browse tests hand the fake file dialog a
 * chosen name or a cancel.
 */
#include "AlarmFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// The toggle's colours as the tests expect them: red while armed, blue while released.
constexpr Rgb kRed { 255, 0, 0 };
constexpr Rgb kBlue { 0, 0, 255 };

} // namespace

TEST_F(AlarmTest, ArmingTheDefaultTimeRewritesItAndSpeaksTheHourPhrasing)
{
    // The typed text keeps its leading zeros; once accepted, the text box, the label and the
    // caption all show it rewritten without them.
    arm("00:00:00");

    EXPECT_EQ(toggle(), 1);
    EXPECT_EQ(app.options.text(Control::txtTimer), "0:0:0");
    EXPECT_EQ(control(Control::txtTimer).text, "0:0:0");
    EXPECT_EQ(app.alarm.alarmCaption(), "0:0:0");
    EXPECT_EQ(control(Control::lblTimer).text, "0:0:0");
    // One minute earlier with borrows: 0:0:0 less a minute borrows an hour, and then a day, to
    // give 23:59:0.
    EXPECT_EQ(app.alarm.WarningTime, "23:59:0");
    EXPECT_TRUE(control(Control::lblTimer).visible);
    EXPECT_FALSE(control(Control::txtTimer).visible);
    EXPECT_EQ(control(Control::chkEnableTimer).text, "Click Here To Disable Timer");
    EXPECT_EQ(control(Control::chkEnableTimer).color, kRed);
    // A time on a whole hour gets the hour phrasing in both the spoken text and the balloon; the
    // next test shows that other times get the clock text.
    EXPECT_EQ(speeches(),
        std::vector<std::string> { markup("Timer is set. at O0hundread hours", "Timer is set at : 0000 hours") });
    // Saved after the time was rewritten.
    EXPECT_EQ(stored("Enable&Disable"), "1");
    EXPECT_EQ(stored("TimerTime"), "0:0:0");
}

TEST_F(AlarmTest, ArmingOffTheHourSpeaksTheClockText)
{
    arm("07:30:00");
    EXPECT_EQ(speeches(), std::vector<std::string> { markup("Timer is set. at 7:30:0", "Timer is set at : 7:30:0") });
}

// Each case is the typed text, the rewritten alarm, and the warning a minute before it. For
// example, 8:0:30 borrows an hour to give 7:59:30, and 19:30 gains ":0" seconds.
TEST_F(AlarmTest, WarningTimeIsOneMinuteEarlierWithBorrows)
{
    const struct
    {
        const char *typed;
        const char *alarm;
        const char *warning;
    } cases[] = {
        { "7:30:15", "7:30:15", "7:29:15" },
        { "8:0:30", "8:0:30", "7:59:30" },
        { "00:00:00", "0:0:0", "23:59:0" },
        { "07:30:00", "7:30:0", "7:29:0" },
        { "0:0:59", "0:0:59", "23:59:59" },
        { "19:30", "19:30:0", "19:29:0" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Releases the toggle before each case, so that every arm presses a released toggle.
        fake.window.clickValue(Control::chkEnableTimer, 0);
        arm(c.typed);
        EXPECT_EQ(app.options.text(Control::txtTimer), c.alarm);
        EXPECT_EQ(app.alarm.alarmCaption(), c.alarm);
        EXPECT_EQ(app.alarm.WarningTime, c.warning);
    }
}

TEST_F(AlarmTest, AnInvalidTimeIsRefusedAndTheToggleSpringsBack)
{
    // A text that is not a time, an hour past 23 and a minute past 59 are all refused.
    for (const char *typed : { "abc", "25:00", "7:61" }) {
        SCOPED_TRACE(typed);
        forget();
        arm(typed);

        EXPECT_EQ(
            speeches(), std::vector<std::string> { markup("Please Enter a Valid Time", "Please Enter a Valid Time") });
        EXPECT_EQ(toggle(), 0);
        EXPECT_EQ(control(Control::chkEnableTimer).value, 0);
        EXPECT_EQ(control(Control::chkEnableTimer).text, "Click Here To Enable Timer");
        EXPECT_EQ(control(Control::chkEnableTimer).color, kBlue);
        // A refused text stays as typed, unlike an accepted time, which is rewritten.
        EXPECT_EQ(app.options.text(Control::txtTimer), typed);
        EXPECT_TRUE(control(Control::txtTimer).visible);
        EXPECT_FALSE(control(Control::lblTimer).visible);
        // Released again and saved with the text as typed.
        EXPECT_EQ(stored("Enable&Disable"), "0");
        EXPECT_EQ(stored("TimerTime"), typed);
    }
}

TEST_F(AlarmTest, ReleasingShowsTheArmedTimeAgainAndKeepsTheLabel)
{
    arm("8:0:30");
    fake.window.clickValue(Control::chkEnableTimer, 0);

    EXPECT_EQ(control(Control::chkEnableTimer).text, "Click Here To Enable Timer");
    EXPECT_EQ(control(Control::chkEnableTimer).color, kBlue);
    EXPECT_TRUE(control(Control::txtTimer).visible);
    EXPECT_EQ(control(Control::txtTimer).text, "8:0:30");
    EXPECT_FALSE(control(Control::lblTimer).visible);
    EXPECT_EQ(app.alarm.alarmCaption(), "8:0:30");
    EXPECT_EQ(app.alarm.WarningTime, "7:59:30");
    EXPECT_EQ(stored("Enable&Disable"), "0");
    EXPECT_EQ(stored("TimerTime"), "8:0:30");
}

// The settings load at start, before any tick, of a profile that stores the alarm as on.
class AlarmLoadTest : public AlarmTest
{
protected:
    // Writes the time and the on flag through the settings' profile object and keeps a copy of the
    // profile text. The tick count is set to zero so that the load runs as the start load.
    void load(const std::string &storedTime)
    {
        app.settings.Settings->Text("Timer", "TimerTime", storedTime);
        app.settings.Settings->Data("Timer", "Enable&Disable", 1);
        before = profileText();
        app.tickCount.longTimerTime = 0;
        app.settings.SettingsAction("Load Setting");
    }
    std::string before;
};

TEST_F(AlarmLoadTest, AStoredAlarmIsArmedSilentlyWithoutASave)
{
    load("07:30:00");

    EXPECT_EQ(toggle(), 1);
    EXPECT_EQ(app.alarm.alarmCaption(), "7:30:0");
    EXPECT_TRUE(control(Control::lblTimer).visible);
    EXPECT_EQ(control(Control::chkEnableTimer).text, "Click Here To Disable Timer");
    EXPECT_TRUE(speeches().empty());
    // The profile text is unchanged: arming during the load saved nothing.
    EXPECT_EQ(profileText(), before);
}

TEST_F(AlarmLoadTest, AStoredInvalidTimeIsRefusedWithoutASave)
{
    load("abc");

    EXPECT_EQ(
        speeches(), std::vector<std::string> { markup("Please Enter a Valid Time", "Please Enter a Valid Time") });
    EXPECT_EQ(toggle(), 0);
    EXPECT_EQ(control(Control::chkEnableTimer).text, "Click Here To Enable Timer");
    EXPECT_EQ(app.options.text(Control::txtTimer), "abc");
    EXPECT_EQ(profileText(), before);
    // Because the refusal during the load does not save, the profile still stores the alarm as on.
    EXPECT_EQ(stored("Enable&Disable"), "1");
}

TEST_F(AlarmTest, BrowseTakesTheChosenFileAndSelectsOpenApplication)
{
    // The fake file dialog returns this name on its next open.
    fake.dialogs.fileNames.push_back(std::string("/usr/bin/gedit"));
    fake.window.click(Control::cmdBrowseApplication);

    EXPECT_EQ(app.options.text(Control::txtApplicationPath), "/usr/bin/gedit");
    EXPECT_EQ(control(Control::txtApplicationPath).text, "/usr/bin/gedit");
    // Choosing a file also selects the open-application action, which is index 2.
    EXPECT_EQ(app.options.SelectedTimerOption(), 2);
    // The profile still holds the starting path and option 0, so browsing alone does not save.
    EXPECT_EQ(fake.profileValue("Timer", "ApplicatonPath"), "C:\\Windows\\NotePad.exe") << "saved later";
    EXPECT_EQ(stored("Option"), "0");
}

TEST_F(AlarmTest, ACancelledBrowseChangesNothing)
{
    fake.window.clickValue(timerOption(1), 1);
    // nullopt stands for a dialog the user cancelled.
    fake.dialogs.fileNames.push_back(std::nullopt);
    fake.window.click(Control::cmdBrowseApplication);

    EXPECT_EQ(app.options.text(Control::txtApplicationPath), "C:\\Windows\\NotePad.exe");
    EXPECT_EQ(app.options.SelectedTimerOption(), 1);
}
