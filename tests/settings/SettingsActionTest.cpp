/*
 * Drives SettingsAction, the Load Default button and CharacterPositionSetting through the
 * SettingsTest fixture, checking both the profile on disk and the option state. Save must write
 * all twenty keys in a fixed order into a missing file, or change only the changed value in an
 * existing one, and command strings must match exactly. Load Default asks first and, on yes,
 * resets the stored options while keeping the AssistantPosition keys. Position keys are read and
 * written under the selected character's name, and a stored position that is too large reaches the
 * caller as std::overflow_error.
 */
#include "SettingsFixture.h"
#include "settings/classINI.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

class SettingsAction : public SettingsTest
{
};

// The profile is removed after start, so the key order and section grouping in the expected text
// come from the save alone. Keys not set here, such as HideAfterPlay, are still written, and
// ShowAssistant set to 2 is stored as 2.
TEST_F(SettingsAction, SaveWritesTheTwentyKeysInSaveOrder)
{
    start();
    std::filesystem::remove(profile());
    OptionsState &o = app->options;
    o.setValue(Control::chkBallonEffect, 0);
    o.setComboIndex(2);
    o.setValue(Control::chkSoundEffect, 0);
    o.setValue(Control::chkSpeakTime, 0);
    o.setValue(Control::chkShowAssistant, 2);
    o.setValue(Control::chkRandomAssistants, 1);
    o.setValue(Control::chkAutoPlayVCD, 1);
    o.setValue(Control::chkOpenDataCD, 0);
    o.setValue(Control::chkRunAtStartup, 0);
    o.setValue(Control::chkStartUpDate, 1);
    o.setText(Control::txtStartup, "Good morning");
    o.selectTimerOption(1);
    o.setText(Control::txtTimer, "07:30:00");
    o.setText(Control::txtApplicationPath, "/usr/bin/xclock");

    app->settings.SettingsAction("Save Setting");

    EXPECT_EQ(readProfile(),
        "[Assistant]\n"
        "BallonEffect=0\n"
        "Assistant=2\n"
        "SoundEffect=0\n"
        "SpeakTime=0\n"
        "ShowAssistant=2\n"
        "RandomAssistants=1\n"
        "[Play VCD]\n"
        "AutoPlayVCD=1\n"
        "HideAfterPlay=1\n"
        "EjectCDAfterClose=1\n"
        "CloseAfterEjection=1\n"
        "OpenDataCD=0\n"
        "[StartUp]\n"
        "RunAtStartup=0\n"
        "Time=0\n"
        "Data=1\n"
        "Text=1\n"
        "TextToSpeak=Good morning\n"
        "[Timer]\n"
        "Option=1\n"
        "Enable&Disable=0\n"
        "TimerTime=07:30:00\n"
        "ApplicatonPath=/usr/bin/xclock\n");
}

// Closing the window saves. Because the file already holds every key, the one byte change must be
// the SpeakTime value, and the leading comment and the AssistantPosition section stay as they
// were.
TEST_F(SettingsAction, SaveReplacesValuesInPlace)
{
    writeProfile(std::string("; mine\n") + kDefaultProfile + "[AssistantPosition]\nMocha_Left=200\n");
    start();
    app->options.setValue(Control::chkSpeakTime, 0);
    fake.window.close();

    std::string expected = std::string("; mine\n") + kDefaultProfile + "[AssistantPosition]\nMocha_Left=200\n";
    // 11 is the length of "SpeakTime=1".
    expected.replace(expected.find("SpeakTime=1"), 11, "SpeakTime=0");
    EXPECT_EQ(readProfile(), expected);
}

TEST_F(SettingsAction, TextWithLineBreaksIsStoredOnOneLine)
{
    start();
    app->options.setText(Control::txtApplicationPath, "/usr/bin/xclock\n[Timer]\nEnable&Disable=1");
    app->settings.SettingsAction("Save Setting");

    classINI store(fake.disk);
    store.Create(profile());
    // The Timer key that the text tries to plant must read 0, the value the save wrote, not the 1
    // inside the text.
    EXPECT_EQ(store.Text("Timer", "ApplicatonPath"), "/usr/bin/xclock [Timer] Enable&Disable=1");
    EXPECT_EQ(store.Data("Timer", "Enable&Disable"), 0);
}

// Without start no load has happened, so neither closing nor Save touches the file and Settings
// stays empty.
TEST_F(SettingsAction, SaveBeforeTheFirstLoadWritesNothing)
{
    writeProfile(kDefaultProfile);
    fake.window.close();
    app->settings.SettingsAction("Save Setting");
    EXPECT_EQ(readProfile(), kDefaultProfile);
    EXPECT_FALSE(app->settings.Settings.has_value());
}

TEST_F(SettingsAction, CommandsAreComparedExactly)
{
    // Each near miss differs in case, spacing or wording and must do nothing: no file, no loaded
    // settings and no autostart call. After them only the exact "Load Setting" creates the default
    // profile.
    for (const char *command : { "load setting", "Load setting", "Load Setting ", " Load Setting", "LOAD DEFAULT",
             "Save", "", "Load Defaults" }) {
        app->settings.SettingsAction(command);
        EXPECT_FALSE(std::filesystem::exists(profile())) << command;
        EXPECT_FALSE(app->settings.Settings.has_value()) << command;
    }
    EXPECT_TRUE(fake.autostart.calls.empty());
    app->settings.SettingsAction("Load Setting");
    EXPECT_EQ(readProfile(), kDefaultProfile);
}

TEST_F(SettingsAction, LoadDefaultAnsweredNoWritesNothing)
{
    writeProfile(kCustomProfile);
    start();
    fake.dialogs.answers = { false };

    fake.window.click(Control::cmdLoadDefault);

    // The question's text and title are checked as shown; answering no keeps the file and the
    // loaded Enable&Disable of 1.
    ASSERT_EQ(fake.dialogs.questions.size(), 1u);
    EXPECT_EQ(fake.dialogs.questions[0].text, "Do u want load default settings?");
    EXPECT_EQ(fake.dialogs.questions[0].title, "Alert Message");
    EXPECT_EQ(readProfile(), kCustomProfile);
    EXPECT_EQ(app->options.value(Control::chkEnableTimer), 1);
}

TEST_F(SettingsAction, LoadDefaultAnsweredYesResetsAllButPositions)
{
    writeProfile(std::string(kCustomProfile) + "[AssistantPosition]\nPebble_Left=10\nPebble_Right=20\n");
    start();
    fake.dialogs.answers = { true };

    fake.window.click(Control::cmdLoadDefault);

    // Stored options now hold the defaults while the Pebble position keys from the file survive,
    // and ApplyingSettings is false once the reset is over.
    classINI store(fake.disk);
    store.Create(profile());
    EXPECT_EQ(store.Data("Timer", "Enable&Disable"), 0);
    EXPECT_EQ(store.Text("Timer", "ApplicatonPath"), "C:\\Windows\\NotePad.exe");
    EXPECT_EQ(store.Data("AssistantPosition", "Pebble_Left"), 10);
    EXPECT_EQ(store.Data("AssistantPosition", "Pebble_Right"), 20);
    EXPECT_EQ(app->options.value(Control::chkEnableTimer), 0);
    EXPECT_EQ(app->options.comboIndex(), 0);
    EXPECT_EQ(app->options.text(Control::txtApplicationPath), "C:\\Windows\\NotePad.exe");
    EXPECT_FALSE(app->settings.ApplyingSettings);
}

TEST_F(SettingsAction, PositionKeysPerCharacter)
{
    start();
    // Index 1 is "Pebble" in the fixture's combo, so the keys are Pebble_Left and Pebble_Right;
    // with neither stored, a read sets both saved coordinates to -1.
    app->options.setComboIndex(1);

    app->settings.CharacterPositionSetting(kFalse);
    EXPECT_EQ(app->assistant.SavedLeft, -1);
    EXPECT_EQ(app->assistant.SavedTop, -1);

    fake.agent.x = 200;
    fake.agent.y = 150;
    app->assistant.SavedLeft = 200;
    app->assistant.SavedTop = 150;
    // The top coordinate is stored under the _Right key. Clearing the saved values to 0 and
    // reading again with kFalse proves that 200 and 150 come from the file.
    app->settings.CharacterPositionSetting(kTrue);
    classINI store(fake.disk);
    store.Create(profile());
    EXPECT_EQ(store.Data("AssistantPosition", "Pebble_Left"), 200);
    EXPECT_EQ(store.Data("AssistantPosition", "Pebble_Right"), 150);

    app->assistant.SavedLeft = 0;
    app->assistant.SavedTop = 0;
    app->settings.CharacterPositionSetting(kFalse);
    EXPECT_EQ(app->assistant.SavedLeft, 200);
    EXPECT_EQ(app->assistant.SavedTop, 150);
}

TEST_F(SettingsAction, PositionOutsideTheRangeFailsToTheCaller)
{
    writeProfile(std::string(kDefaultProfile) + "[AssistantPosition]\nMocha_Left=40000\n");
    start();
    // 40000 is above 32767, the largest std::int16_t.
    EXPECT_THROW(app->settings.CharacterPositionSetting(kFalse), std::overflow_error);
}

} // namespace
