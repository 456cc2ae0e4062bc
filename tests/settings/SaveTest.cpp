// A save is one durable write of the whole file; a save the disk refuses is kept, told once and written later.
#include "SettingsFixture.h"
#include "settings/SettingsSchema.h"
#include "settings/classINI.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

class Save : public SettingsTest
{
protected:
    // Loaded from kCustomProfile, the tick running every second as after the greetings.
    void loadAndTick()
    {
        writeProfile(kCustomProfile);
        load();
        fake.ticks.setInterval(1000);
        fake.ticks.setEnabled(true);
    }
    // Every option other than it was loaded: each of the twenty keys changes.
    void changeEverything()
    {
        OptionsState &o = app->options;
        for (const SettingKey *key : saveOrder()) {
            if (key->kind == SettingKind::CheckBox)
                o.setValue(key->option, o.value(key->option) == 1 ? 0 : 1);
        }
        o.setComboIndex(2);
        o.selectTimerOption(1);
        o.setText(Control::txtStartup, "Good evening");
        o.setText(Control::txtTimer, "8:15:0");
        o.setText(Control::txtApplicationPath, "/usr/bin/xeyes");
    }
    // What the twenty writes of the options one key at a time make of the file at path.
    void writeOneAtATime(const std::string &path)
    {
        classINI store(fake.disk);
        store.Create(path);
        const OptionsState &o = app->options;
        for (const SettingKey *key : saveOrder()) {
            switch (key->kind) {
            case SettingKind::CheckBox:
                store.Data(key->section, key->key, static_cast<std::int16_t>(o.storedValue(key->option)));
                break;
            case SettingKind::Character:
                store.Data(key->section, key->key, static_cast<std::int16_t>(o.comboIndex()));
                break;
            case SettingKind::TimerOption:
                store.Data(key->section, key->key, o.SelectedTimerOption());
                break;
            case SettingKind::Text:
                store.Text(key->section, key->key, o.text(key->option));
                break;
            }
        }
    }
    std::size_t savesWritten() const { return fake.journal.matching("disk: rename").size(); }
    std::vector<std::string> saveMessages() const
    {
        std::vector<std::string> found;
        for (const std::string &text : fake.dialogs.messageTexts()) {
            if (text == "Error in Saving Settings")
                found.push_back(text);
        }
        return found;
    }
};

TEST_F(Save, IsOneDurableWriteThatLeavesWhatWritesOneAtATimeWould)
{
    const std::vector<std::string> files = {
        kDefaultProfile,
        kCustomProfile,
        "\xEF\xBB\xBF; mine\r\n[Timer]\r\nOption = 1\r\n\r\n; next\r\n[assistant]\r\nSoundEffect=1\r\n[Other]\r\nx=1",
        "",
    };
    load();
    changeEverything();
    for (std::size_t i = 0; i <= files.size(); ++i) {
        SCOPED_TRACE(i);
        const bool missing = i == files.size();
        const std::string copy = temp / "copy.ini";
        std::filesystem::remove(profile());
        std::filesystem::remove(copy);
        if (!missing) {
            writeProfile(files[i]);
            writeFile(copy, files[i]);
        }
        writeOneAtATime(copy);
        fake.journal.clear();

        app->settings.SettingsAction("Save Setting");

        const std::string folder = std::filesystem::path(profile()).parent_path().filename().string();
        EXPECT_EQ(fake.journal.matching("disk: "),
            (std::vector<std::string> { "disk: create OBv10.ini.tmp", "disk: write OBv10.ini.tmp",
                "disk: sync OBv10.ini.tmp", "disk: rename OBv10.ini.tmp -> OBv10.ini",
                "disk: sync folder " + folder }));
        EXPECT_EQ(readProfile(), readFile(copy));
    }
}

TEST_F(Save, ThatTheDiskRefusesIsToldOnceAndWrittenWhenItTakesItAgain)
{
    loadAndTick();
    fake.disk.failWrite = true;
    app->options.setText(Control::txtStartup, "Good evening");

    fake.window.close();

    EXPECT_EQ(readProfile(), kCustomProfile) << "the file stays whole";
    EXPECT_TRUE(saveMessages().empty()) << "told by the tick, which tries once more first";
    fake.events.advance(1000);
    ASSERT_EQ(saveMessages().size(), 1u);
    EXPECT_EQ(fake.dialogs.messages.back().title, "Ombrel v1.0");

    // The same streak: more saves and ticks that fail tell nothing more.
    app->options.setValue(Control::chkSpeakTime, 1);
    app->settings.SettingsAction("Save Setting");
    fake.events.advance(5000);
    EXPECT_EQ(saveMessages().size(), 1u);
    EXPECT_EQ(readProfile(), kCustomProfile);

    // Room again: the next tick writes the current values, once.
    fake.disk.failWrite = false;
    const std::size_t written = savesWritten();
    fake.events.advance(1000);
    EXPECT_EQ(fake.profileValue("StartUp", "TextToSpeak"), "Good evening");
    EXPECT_EQ(fake.profileValue("Assistant", "SpeakTime"), "1");
    fake.events.advance(3000);
    EXPECT_EQ(savesWritten(), written + 1);

    // A new streak is told again.
    fake.disk.failWrite = true;
    app->options.setValue(Control::chkSpeakTime, 0);
    fake.window.close();
    fake.events.advance(1000);
    EXPECT_EQ(saveMessages().size(), 2u);
    EXPECT_EQ(fake.profileValue("Assistant", "SpeakTime"), "1");
}

// On a full disk, a value set back as it is stored writes nothing, which is no end of the failures: the user
// toggling an option back and forth is told once.
TEST_F(Save, ATogglingThatComesBackToTheStoredValueIsToldOnce)
{
    loadAndTick();
    // The file as a save writes the options, so that setting the value back changes nothing in it.
    app->settings.SettingsAction("Save Setting");
    const std::string saved = readProfile();
    fake.disk.failWrite = true;
    const int stored = app->options.value(Control::chkSpeakTime);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        app->options.setValue(Control::chkSpeakTime, stored == 1 ? 0 : 1);
        app->settings.SettingsAction("Save Setting");
        fake.events.advance(2000);
        app->options.setValue(Control::chkSpeakTime, stored);
        app->settings.SettingsAction("Save Setting");
        fake.events.advance(2000);
    }

    EXPECT_EQ(saveMessages().size(), 1u);
    EXPECT_EQ(readProfile(), saved);
}

// The alarm's release is saved before its action; on a full disk the action still comes at its second, and
// the box after it.
TEST_F(Save, RefusedAtTheAlarmHoldsUpNeitherItsActionNorItsRelease)
{
    loadAndTick();
    // Shown, so that the words before the action do not wait.
    app->options.setValue(Control::chkShowAssistant, 1);
    app->options.setValue(Control::chkEnableTimer, 0);
    app->options.setText(Control::txtTimer, "10:00:05");
    app->options.setValue(Control::chkEnableTimer, 1);
    fake.disk.failWrite = true;
    std::int64_t openedAtMs = -1;
    fake.journal.onAdd = [&](const std::string &entry) {
        if (entry.rfind("desktop: open", 0) == 0)
            openedAtMs = fake.clock.nowMs();
    };
    const std::int64_t alarmMs = fake.clock.nowMs() + 5000;

    fake.events.advance(5500);

    EXPECT_GE(openedAtMs, alarmMs);
    EXPECT_LT(openedAtMs, alarmMs + 1000);
    EXPECT_EQ(app->options.value(Control::chkEnableTimer), 0);
    EXPECT_EQ(fake.profileValue("Timer", "Enable&Disable"), "1");
    const std::vector<std::string> order = journal({ "desktop: open", "dialogs: message" });
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "dialogs: message Ombrel v1.0: Error in Saving Settings");

    fake.disk.failWrite = false;
    fake.events.advance(1000);
    EXPECT_EQ(fake.profileValue("Timer", "Enable&Disable"), "0");
}

// Load Default on a full disk: the options take the defaults, and the file gets them once the disk takes it.
TEST_F(Save, ResetThatTheDiskRefusesIsWrittenLater)
{
    loadAndTick();
    fake.disk.failWrite = true;
    fake.dialogs.answers = { true };

    app->settings.loadDefaultButton();
    fake.events.advance(1000);

    EXPECT_EQ(readProfile(), kCustomProfile);
    EXPECT_EQ(app->options.text(Control::txtStartup), "Welcome to ombrel 1.0");
    EXPECT_EQ(app->options.value(Control::chkEnableTimer), 0);
    EXPECT_EQ(saveMessages().size(), 1u);
    fake.disk.failWrite = false;
    fake.events.advance(1000);
    classINI store(fake.disk);
    store.Create(profile());
    for (const SettingKey *key : saveOrder()) {
        SCOPED_TRACE(key->key);
        if (key->kind == SettingKind::Text)
            EXPECT_EQ(store.Text(key->section, key->key), key->defaultText);
        else
            EXPECT_EQ(store.Data(key->section, key->key), key->defaultNumber);
    }
}

} // namespace
