// A save is one durable write of the whole file.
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

} // namespace
