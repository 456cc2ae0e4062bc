#pragma once

#include "FakePlatform.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::test {

// Passes everything to the fake window and notes in the journal each value the logic shows in a stored
// option's control, so that a test sees the order in which a load assigns them.
class RecordingWindow final : public OptionsWindow
{
public:
    RecordingWindow(FakeWindow &inner, Journal &journal)
        : m_inner(inner)
        , m_journal(journal)
    {
    }
    void setEventHandler(WindowEvents *events) override { m_inner.setEventHandler(events); }
    void show() override { m_inner.show(); }
    void hide() override { m_inner.hide(); }
    void focus() override { m_inner.focus(); }
    void showTab(int tab) override { m_inner.showTab(tab); }
    void setValue(Control control, int value) override;
    void setText(Control control, const std::string &text) override;
    void setEnabled(Control control, bool enabled) override;
    void setVisible(Control control, bool visible) override { m_inner.setVisible(control, visible); }
    void setTextColor(Control control, Rgb color) override { m_inner.setTextColor(control, color); }
    void setItems(Control control, const std::vector<std::string> &items) override { m_inner.setItems(control, items); }
    void setCurrentIndex(Control control, int index) override;

    // Called after each recorded value, with the journal entry.
    std::function<void(const std::string &)> onRecord;

private:
    void record(const std::string &entry);

    FakeWindow &m_inner;
    Journal &m_journal;
};

// A fresh application on the fake platform whose data folder is a temporary one, with three characters
// listed. The profile file is <temp>/ombrel/OBv10.ini.
class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest();

    void start() { app->start(); }
    // The start sequence's load step alone, without the greetings that follow it.
    void load() { app->settings.SettingsAction("Load Setting"); }
    std::string profile() const { return temp / "ombrel/OBv10.ini"; }
    void writeProfile(const std::string &content);
    std::string readProfile() const { return readFile(profile()); }
    // Messages shown, less the failures that the character's own operations report.
    std::vector<std::string> settingsMessages() const;
    // The journal entries that start with one of the prefixes.
    std::vector<std::string> journal(const std::vector<std::string> &prefixes) const;

    TempFolder temp;
    FakePlatform fake;
    RecordingWindow window { fake.window, fake.journal };
    Platform platform { fake.clock, fake.events, fake.ticks, fake.agent, fake.icon, window, fake.about, fake.dialogs,
        fake.desktop, fake.files, fake.disk, fake.drive, fake.processes, fake.system, fake.autostart, fake.locale,
        fake.log };
    std::unique_ptr<Ombrel> app;
};

// The twenty keys with their defaults, as a reset writes them into a new file.
extern const std::string kDefaultProfile;

// A complete, valid profile with every value but "RandomAssistants" other than its default (character index 1,
// optTimerOption 2), in load order.
extern const char *const kCustomProfile;

} // namespace ombrel::test
