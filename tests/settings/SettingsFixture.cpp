/*
 * Supplies the shared data and helpers for the settings tests: the golden default profile read
 * from OMBREL_GOLDEN_DIR, a custom profile with every stored option set, a window wrapper that
 * journals control changes, and SettingsTest's setup and journal filters. The constructor points
 * the fake data folder into the temp folder, builds the Ombrel app on the platform and fills the
 * character combo with three names; their order decides which position keys each index uses.
 */
#include "SettingsFixture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace ombrel::test {

namespace {

std::string readGoldenFile(const std::string &name)
{
    // Binary mode keeps CR and LF bytes exactly as in the golden file. If the file cannot be
    // opened, the stream is in a failed state and the result is empty.
    std::ifstream file(std::string(OMBREL_GOLDEN_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

// The profile a first run writes, byte for byte.
const std::string kDefaultProfile = readGoldenFile("OBv10-defaults.ini");

// Its values differ from the defaults and its key order differs from save order, e.g. TimerTime
// comes before Enable&Disable, so tests can see changes both in values and in placement.
const char *const kCustomProfile = "[Assistant]\n"
                                   "RandomAssistants=0\n"
                                   "SoundEffect=0\n"
                                   "Assistant=1\n"
                                   "BallonEffect=0\n"
                                   "SpeakTime=0\n"
                                   "ShowAssistant=0\n"
                                   "[Play VCD]\n"
                                   "AutoPlayVCD=1\n"
                                   "HideAfterPlay=0\n"
                                   "EjectCDAfterClose=0\n"
                                   "CloseAfterEjection=0\n"
                                   "OpenDataCD=0\n"
                                   "[StartUp]\n"
                                   "RunAtStartup=0\n"
                                   "Time=1\n"
                                   "Data=1\n"
                                   "Text=0\n"
                                   "TextToSpeak=Good morning\n"
                                   "[Timer]\n"
                                   "Option=2\n"
                                   "TimerTime=07:30:00\n"
                                   "Enable&Disable=1\n"
                                   "ApplicatonPath=/usr/bin/xclock\n";

void RecordingWindow::record(const std::string &entry)
{
    // Every change goes to the shared journal under "window" first, then to the optional onRecord
    // hook.
    m_journal.add("window", entry);
    if (onRecord)
        onRecord(entry);
}

void RecordingWindow::setValue(Control control, int value)
{
    // The inner window is set before recording, so a hook that queries it sees the new state.
    m_inner.setValue(control, value);
    record(std::string("value ") + controlName(control) + " " + std::to_string(value));
}

void RecordingWindow::setText(Control control, const std::string &text)
{
    m_inner.setText(control, text);
    // Captions and labels are not stored options.
    if (isTextOption(control))
        record(std::string("text ") + controlName(control) + " " + text);
}

void RecordingWindow::setEnabled(Control control, bool enabled)
{
    m_inner.setEnabled(control, enabled);
    record(std::string("enabled ") + controlName(control) + " " + (enabled ? "1" : "0"));
}

void RecordingWindow::setCurrentIndex(Control control, int index)
{
    m_inner.setCurrentIndex(control, index);
    record(std::string("index ") + controlName(control) + " " + std::to_string(index));
}

SettingsTest::SettingsTest()
{
    fake.files.dataDir = temp / "ombrel";
    fake.files.program = "/opt/Ombrel Apps/ombrel";
    fake.agent.loadableFiles = { "Mocha.ACS", "Pebble.ACS", "Rusty.ACS" };
    app = std::make_unique<Ombrel>(platform);
    for (const char *name : { "Mocha", "Pebble", "Rusty" })
        app->options.addComboItem(name);
}

void SettingsTest::writeProfile(const std::string &content)
{
    // Makes the data folder chosen in the constructor before the profile is written into it.
    std::filesystem::create_directories(temp / "ombrel");
    writeFile(profile(), content);
}

std::vector<std::string> SettingsTest::settingsMessages() const
{
    // The four character-related error texts are dropped so a test sees only the settings
    // messages.
    static const std::vector<std::string> characterMessages = { "Error in Show or Hide Assistant",
        "Error in Loading Assistant", "Error in Agent Position", "Error in Sound Effect" };
    std::vector<std::string> texts;
    for (const std::string &text : fake.dialogs.messageTexts()) {
        if (std::find(characterMessages.begin(), characterMessages.end(), text) == characterMessages.end())
            texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> SettingsTest::journal(const std::vector<std::string> &prefixes) const
{
    std::vector<std::string> found;
    for (const std::string &entry : fake.journal.entries) {
        for (const std::string &prefix : prefixes) {
            // rfind at position 0 tests for a prefix. The break keeps each entry at most once, in
            // journal order, even when several prefixes match.
            if (entry.rfind(prefix, 0) == 0) {
                found.push_back(entry);
                break;
            }
        }
    }
    return found;
}

} // namespace ombrel::test
