// Profiles and folders as people and other programs leave them: byte-order marks, stray files, things
// that are no regular file, links into empty folders, character names the format cannot hold as keys.
#include "SettingsFixture.h"
#include "settings/classINI.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// A reset would rewrite the profile, so the tests compare its bytes.
class HostileProfile : public SettingsTest
{
};

TEST_F(HostileProfile, ByteOrderMarkHidesNoValue)
{
    writeProfile(kByteOrderMark + kCustomProfile);

    load();

    EXPECT_EQ(app->options.value(Control::chkSoundEffect), 0);
    EXPECT_EQ(app->options.comboIndex(), 1);
    EXPECT_EQ(app->options.text(Control::txtStartup), "Good morning");
    EXPECT_EQ(app->options.text(Control::txtApplicationPath), "/usr/bin/xclock");
    EXPECT_EQ(readProfile(), kByteOrderMark + kCustomProfile);
}

TEST_F(HostileProfile, WriteKeepsTheByteOrderMarkAndEditsInPlace)
{
    writeProfile(kByteOrderMark + "[Assistant]\nSoundEffect=1\n");
    classINI store(fake.disk);
    store.Create(profile());

    store.Data("Assistant", "SoundEffect", 0);
    store.Data("Assistant", "SpeakTime", 1);

    EXPECT_EQ(readProfile(), kByteOrderMark + "[Assistant]\nSoundEffect=0\nSpeakTime=1\n");
}

// A folder or a FIFO where the profile should be: nothing stored can be read, so nothing is reset or
// written and the start-up entry, whose stored choice is unknown, is left alone. The FIFO never holds the
// load up: were it opened, this test would free it and fail.
TEST_F(HostileProfile, UnreadableProfileChangesNeitherItNorTheStartupEntry)
{
    for (const bool fifo : { false, true }) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        std::filesystem::remove_all(temp / "ombrel");
        std::filesystem::create_directories(temp / "ombrel");
        if (fifo)
            ASSERT_EQ(mkfifo(profile().c_str(), 0600), 0);
        else
            std::filesystem::create_directory(profile());
        fake.autostart.calls.clear();
        app = std::make_unique<Ombrel>(platform);
        app->options.addComboItem("Mocha");

        std::atomic<bool> done = false;
        std::atomic<bool> freed = false;
        std::thread watchdog([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done && fifo) {
                freed = true;
                const int writer = open(profile().c_str(), O_WRONLY);
                if (writer >= 0)
                    close(writer);
            }
        });
        load();
        done = true;
        watchdog.join();

        EXPECT_FALSE(freed) << "the load waited on the FIFO";
        EXPECT_TRUE(fake.autostart.calls.empty());
        EXPECT_EQ(std::filesystem::status(profile()).type(),
            fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
        EXPECT_EQ(app->options.value(Control::chkShowAssistant), 1);
        EXPECT_EQ(app->options.comboIndex(), 0);
        EXPECT_FALSE(app->settings.ApplyingSettings);
    }
}

// A link into a synced folder that is still empty: the first write creates the target, the link stays.
TEST_F(HostileProfile, DanglingLinkIsWrittenThroughToItsTarget)
{
    std::filesystem::create_directories(temp / "synced");
    std::filesystem::create_directories(temp / "ombrel");
    std::filesystem::create_symlink("../synced/OBv10.ini", profile());

    load();

    EXPECT_TRUE(std::filesystem::is_symlink(profile()));
    EXPECT_EQ(readFile(temp / "synced/OBv10.ini"), kDefaultProfile);
}

// A temporary file beside the profile is a cut-off write's leftover once no live writer holds it, however
// young; a live writer's stays, however old.
TEST_F(HostileProfile, LeftoversOfGoneWritersGoAndLiveWritersFilesStay)
{
    writeProfile(kCustomProfile);
    const std::string gone = profile() + ".tmp123456";
    const std::string live = profile() + ".tmp654321";
    const std::string foreign = temp / "ombrel/notes.tmp1";
    for (const std::string &path : { gone, live, foreign })
        writeFile(path, "[Assistant]\nSound");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    std::filesystem::last_write_time(live, old);
    std::filesystem::last_write_time(foreign, old);
    fake.disk.heldElsewhere = { live };

    classINI store(fake.disk);
    store.Create(profile());
    store.Data("Assistant", "SoundEffect", 1);

    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

// Where the file system keeps no locks, only age tells a leftover.
TEST_F(HostileProfile, WithoutLocksOnlyOldTemporaryFilesGo)
{
    writeProfile(kCustomProfile);
    const std::string stale = profile() + ".tmp123456";
    const std::string fresh = profile() + ".tmp654321";
    for (const std::string &path : { stale, fresh })
        writeFile(path, "[Assistant]\nSound");
    std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    fake.disk.withoutLocks = true;

    classINI store(fake.disk);
    store.Create(profile());
    store.Data("Assistant", "SoundEffect", 1);

    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

// Names that would read back as a comment, a section header or another key still keep their position,
// and a second drag replaces the first instead of adding lines.
TEST_F(HostileProfile, PositionOfAnyNameReadsBack)
{
    for (const std::string name : { ";Semi", "[Bracket", "Equal=Sign", " ;Spaced", "Per%3Dcent" }) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(temp / "ombrel");
        app = std::make_unique<Ombrel>(platform);
        app->options.addComboItem(name);
        fake.agent.loadableFiles = { name + ".ACS" };
        load();
        const std::string before = readProfile();
        ASSERT_EQ(app->options.comboText(), name);

        fake.agent.dragTo(120, 80);
        fake.agent.dragTo(140, 90);
        app->settings.CharacterPositionSetting(kFalse);

        EXPECT_EQ(app->assistant.SavedLeft, 140);
        EXPECT_EQ(app->assistant.SavedTop, 90);
        const std::string after = readProfile();
        EXPECT_EQ(after.rfind(before, 0), 0u);
        const std::string added = after.substr(before.size());
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 3) << added;
    }
}

TEST_F(HostileProfile, PlainNamesKeepTheirKeys)
{
    app->options.setComboIndex(-1);
    writeProfile(kCustomProfile + std::string("[AssistantPosition]\nPebble_Left=200\nPebble_Right=150\n"));
    load();
    app->settings.CharacterPositionSetting(kFalse);
    EXPECT_EQ(app->assistant.SavedLeft, 200);
    EXPECT_EQ(app->assistant.SavedTop, 150);
}

// A stray "._Mocha.ACS" (macOS writes one beside every copied file) or a bare ".acs" names no character:
// it is left out, and the stored index still names the same character.
TEST_F(HostileProfile, StrayDotFilesCostNeitherTheListNorTheProfile)
{
    app = std::make_unique<Ombrel>(platform);
    fake.files.folders[app->assistant.characterFolder()]
        = { "._Mocha.ACS", "Mocha.ACS", ".acs", "Pebble.ACS", "._Pebble.ACS", "Rusty.ACS" };
    writeProfile(kCustomProfile);

    app->assistant.FillCharacterList();
    load();

    EXPECT_EQ(app->options.comboItems(), (std::vector<std::string> { "Mocha", "Pebble", "Rusty" }));
    EXPECT_EQ(app->options.comboText(), "Pebble");
    EXPECT_EQ(readProfile(), kCustomProfile);
    EXPECT_TRUE(fake.dialogs.messages.empty());
}

// The character is shown for a sentence while the user keeps it hidden; a save meanwhile (the close box,
// a signal, the session's end) stores the user's choice, not that moment.
TEST_F(HostileProfile, SaveDuringAHiddenSentenceStoresTheHiddenChoice)
{
    for (const std::string way : { "close", "terminate" }) {
        SCOPED_TRACE(way);
        writeProfile(kCustomProfile);
        app.reset();
        app = std::make_unique<Ombrel>(platform);
        for (const char *name : { "Mocha", "Pebble", "Rusty" })
            app->options.addComboItem(name);
        load();
        ASSERT_EQ(app->options.value(Control::chkShowAssistant), 0);
        int shownWhenSaved = -1;
        fake.journal.onAdd = [&](const std::string &entry) {
            if (entry.rfind("disk: rename", 0) == 0)
                shownWhenSaved = app->options.value(Control::chkShowAssistant);
        };
        fake.events.at(fake.clock.nowMs() + 500, [&] {
            app->dispatch("event", [&] {
                if (way == "close")
                    fake.window.close();
                else
                    app->main.ExitProgram();
            });
        });

        app->dispatch("speak", [this] { app->assistant.Speak("Hello", ""); });
        fake.journal.onAdd = nullptr;

        EXPECT_EQ(shownWhenSaved, 1);
        EXPECT_EQ(app->ended(), way == "terminate");
        classINI store(fake.disk);
        store.Create(profile());
        EXPECT_EQ(store.Data("Assistant", "ShowAssistant"), 0);
    }
}

} // namespace
