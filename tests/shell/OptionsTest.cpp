/*
 * Checks OptionsState, the model behind the options window: its initial values, what check values
 * 0, 1 and 2 mean, the refusal of out-of-range values, and the handlers that run when a value
 * changes. Setters update the fake window as well, and clicks and typing in the fake window flow
 * back into the model, so after each step the model and the window hold the same value.
 */
#include "FakePlatform.h"

#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

TEST(Options, StartWithTheirInitialValues)
{
    AppHarness h;
    const OptionsState &options = h.app->options;
    // Every listed box starts at 2 in both the model and the window, while the timer box starts at
    // 0.
    for (Control box : { Control::chkShowAssistant, Control::chkSoundEffect, Control::chkBallonEffect,
             Control::chkSpeakTime, Control::chkRandomAssistants, Control::chkRunAtStartup, Control::chkStartUpTime,
             Control::chkStartUpDate, Control::chkStartUpText, Control::chkAutoPlayVCD, Control::chkHideAfterPlay,
             Control::chkEjectCDAfterClose, Control::chkCloseAfterEjection, Control::chkOpenDataCD }) {
        EXPECT_EQ(options.value(box), 2) << controlName(box);
        EXPECT_EQ(h.fake.window.at(box).value, 2) << controlName(box);
    }
    EXPECT_EQ(options.value(Control::chkEnableTimer), 0);
    EXPECT_EQ(options.text(Control::txtStartup), "Welcome to ombrel 1.0");
    EXPECT_EQ(options.text(Control::txtTalkIt), "Your Text Goes Here.\r\n");
    EXPECT_EQ(options.text(Control::txtTimer), "00:00:00");
    EXPECT_EQ(options.text(Control::txtApplicationPath), "C:\\Windows\\NotePad.exe");
    // At first no combo item is selected: the index is -1 and the text is empty.
    EXPECT_EQ(options.comboIndex(), -1);
    EXPECT_EQ(options.comboText(), "");
    EXPECT_EQ(options.SelectedTimerOption(), 0);
}

TEST(Options, CheckedMeansOneAndOnMeansNotZero)
{
    AppHarness h;
    OptionsState &options = h.app->options;
    const struct
    {
        int value;
        bool checked;
        bool on;
    } cases[] = { { 0, false, false }, { 1, true, true }, { 2, false, true } };
    for (const auto &c : cases) {
        options.setValue(Control::chkSpeakTime, c.value);
        EXPECT_EQ(options.checked(Control::chkSpeakTime), c.checked) << c.value;
        EXPECT_EQ(options.on(Control::chkSpeakTime), c.on) << c.value;
    }
}

TEST(Options, RefuseInvalidValuesAndKeepTheOldOne)
{
    AppHarness h;
    OptionsState &options = h.app->options;
    options.addComboItem("Pebble");
    options.addComboItem("Rusty");
    options.setValue(Control::chkOpenDataCD, 1);
    // Check values outside 0 to 2 throw OptionError, and the stored value stays at 1.
    for (int bad : { -1, 3, 40000 })
        EXPECT_THROW(options.setValue(Control::chkOpenDataCD, bad), OptionError) << bad;
    EXPECT_EQ(options.value(Control::chkOpenDataCD), 1);

    // With two items, -2, 2 and 5 all throw and leave the index at -1, while 1 is taken and
    // selects the second item's text.
    for (int bad : { -2, 2, 5 })
        EXPECT_THROW(options.setComboIndex(bad), OptionError) << bad;
    EXPECT_EQ(options.comboIndex(), -1);
    EXPECT_NO_THROW(options.setComboIndex(1));
    EXPECT_EQ(options.comboText(), "Rusty");

    options.selectTimerOption(1);
    // Timer options -1 and 3 throw, and option 1 stays selected.
    for (int bad : { -1, 3 })
        EXPECT_THROW(options.selectTimerOption(bad), OptionError) << bad;
    EXPECT_EQ(options.SelectedTimerOption(), 1);
}

TEST(Options, ChangeHandlingRunsOnlyWhenTheValueChanges)
{
    AppHarness h;
    OptionsState &options = h.app->options;
    // Unchecking the start-up text disables its text box, and setting it back to 2 enables it
    // again.
    options.setValue(Control::chkStartUpText, 0);
    EXPECT_FALSE(h.fake.window.at(Control::txtStartup).enabled);
    options.setValue(Control::chkStartUpText, 2);
    EXPECT_TRUE(h.fake.window.at(Control::txtStartup).enabled);

    // The tray flag shows whether the change handler ran: setting the value it already has leaves
    // the flag, and each real change, to 0 or to 1, clears it.
    h.app->vcd.tray.TrayOpenedByProgram = true;
    options.setValue(Control::chkCloseAfterEjection, 2); // unchanged: no handling
    EXPECT_TRUE(h.app->vcd.tray.TrayOpenedByProgram);
    options.setValue(Control::chkCloseAfterEjection, 0);
    EXPECT_FALSE(h.app->vcd.tray.TrayOpenedByProgram);
    h.app->vcd.tray.TrayOpenedByProgram = true;
    options.setValue(Control::chkCloseAfterEjection, 1);
    EXPECT_FALSE(h.app->vcd.tray.TrayOpenedByProgram);
}

TEST(Options, ShowAndHideFollowTheShowOption)
{
    AppHarness h;
    h.fake.agent.loaded["CharId"] = "Pebble.ACS";
    OptionsState &options = h.app->options;
    // Setting 1 again gives no second show, and 2 counts as showing, so the agent sees show, hide,
    // show.
    options.setValue(Control::chkShowAssistant, 1);
    options.setValue(Control::chkShowAssistant, 1);
    options.setValue(Control::chkShowAssistant, 0);
    options.setValue(Control::chkShowAssistant, 2);
    EXPECT_EQ(h.fake.agent.calls, (std::vector<std::string> { "show CharId", "hide CharId", "show CharId" }));
}

TEST(Options, UserClicksAndTypingReachTheModel)
{
    AppHarness h;
    h.fake.window.clickValue(Control::chkHideAfterPlay, 1);
    EXPECT_EQ(h.app->options.value(Control::chkHideAfterPlay), 1);
    // Clicking the second timer option sets the selected option to 2 and gives that button the
    // value 1.
    h.fake.window.clickValue(Control::optTimerOption2, 1);
    EXPECT_EQ(h.app->options.SelectedTimerOption(), 2);
    EXPECT_EQ(h.fake.window.at(Control::optTimerOption2).value, 1);
    h.fake.window.type(Control::txtTalkIt, "Hello there");
    EXPECT_EQ(h.app->options.text(Control::txtTalkIt), "Hello there");
}
