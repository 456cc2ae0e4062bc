/*
 * Tests how a settings load treats the profile file. A missing file is written with the defaults,
 * and a valid file is applied in load order and left untouched. A value its option refuses resets
 * the twenty keys, while the position section and foreign lines stay. The parameterised suites
 * build their bad and accepted values with withLine, which edits one line of kCustomProfile, and
 * FileIdentity tells a file left alone from one rewritten. NoCharacters rebuilds the application
 * so that no character gets selected, and checks that loads still keep every other value.
 */
#include "SettingsFixture.h"
#include "settings/SettingsSchema.h"
#include "settings/classINI.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <sys/stat.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// The file with the line of key replaced by line (or taken out when line is empty).
std::string withLine(std::string content, const std::string &key, const std::string &line)
{
    // Searches for the key with its leading newline and trailing '=', so the key is never matched
    // inside a longer key (Text= against TextToSpeak=) and never on the file's first line; the
    // line must also end with a newline.
    const std::size_t at = content.find("\n" + key + "=");
    const std::size_t end = content.find('\n', at + 1);
    // Replaces from the line's first character through its newline. In "A=1\nB=2\nC=3\n" with key
    // B, at is 3 and end is 7, so the four characters "B=2\n" starting at 4 give way.
    content.replace(at + 1, end - at, line.empty() ? "" : line + "\n");
    return content;
}

// A section outside the twenty keys, appended after the profile to check that loads and resets
// leave it in place.
const std::string kPositions = "[AssistantPosition]\nMocha_Left=200\nMocha_Right=150\n";

// Inode plus modification time to the nanosecond: a replaced file gets a new inode and a file
// written in place gets a new time, so equal identities mean the file was not written.
struct FileIdentity
{
    ino_t inode = 0;
    long seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity identity(const std::string &path)
{
    struct stat info
    {
    };
    stat(path.c_str(), &info);
    return { info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec };
}

class SettingsLoad : public SettingsTest
{
protected:
    // Every one of the twenty keys holds its default in the file, and every option its default value.
    void expectDefaults()
    {
        classINI store(fake.disk);
        store.Create(profile());
        for (const SettingKey *key : loadOrder()) {
            if (key->kind == SettingKind::Text) {
                EXPECT_EQ(store.Text(key->section, key->key), key->defaultText) << key->key;
                EXPECT_EQ(app->options.text(key->option), key->defaultText) << key->key;
            } else {
                EXPECT_EQ(store.Data(key->section, key->key), key->defaultNumber) << key->key;
            }
            // Check boxes are compared both in the file and in the option; the character and timer
            // option are compared only in the file here, and through the two expectations after
            // the loop.
            if (key->kind == SettingKind::CheckBox) {
                EXPECT_EQ(app->options.value(key->option), key->defaultNumber) << key->key;
            }
        }
        // The default character is the first one (index 0), and the default timer option is 0.
        EXPECT_EQ(app->options.comboIndex(), 0);
        EXPECT_EQ(app->options.SelectedTimerOption(), 0);
    }
};

TEST_F(SettingsLoad, FirstRunWritesTheDefaultsSilently)
{
    load();

    // With no file, the load writes the defaults byte for byte, as a reset would.
    EXPECT_EQ(readProfile(), kDefaultProfile);
    expectDefaults();
    EXPECT_FALSE(app->settings.ApplyingSettings);
    EXPECT_TRUE(settingsMessages().empty());
    EXPECT_TRUE(fake.dialogs.questions.empty());
    // The default RunAtStartup of 1 registers the program path under the application's entry, and
    // the start-up text box stays enabled.
    EXPECT_EQ(fake.autostart.values["Ombrel v1.0"], "/opt/Ombrel Apps/ombrel");
    EXPECT_TRUE(fake.window.at(Control::txtStartup).enabled);
}

TEST_F(SettingsLoad, FirstRunReportsNoFailure)
{
    // Keeps the log's lines so that no line mentioning a failure can pass unseen.
    fake.log.keep = true;
    load();

    for (const std::string &line : fake.log.lines)
        EXPECT_EQ(line.find("failed"), std::string::npos) << line;
}

TEST_F(SettingsLoad, StartWithAValidFileWritesNothing)
{
    // A foreign comment line and the position section make the file differ from anything the
    // program writes, so a rewrite would show in the content as well as in the identity.
    writeProfile(std::string("; mine\n") + kCustomProfile + kPositions);
    const FileIdentity before = identity(profile());

    start();

    EXPECT_TRUE(identity(profile()) == before);
    EXPECT_EQ(readProfile(), std::string("; mine\n") + kCustomProfile + kPositions);
}

TEST_F(SettingsLoad, ValidFileIsApplied)
{
    // kCustomProfile stores character 1 and timer option 2, which differ from the defaults that
    // expectDefaults checks.
    writeProfile(kCustomProfile);
    load();
    const OptionsState &o = app->options;
    EXPECT_EQ(o.comboIndex(), 1);
    EXPECT_EQ(o.SelectedTimerOption(), 2);
    EXPECT_EQ(o.text(Control::txtStartup), "Good morning");
    EXPECT_EQ(o.text(Control::txtApplicationPath), "/usr/bin/xclock");
    EXPECT_EQ(o.value(Control::chkEnableTimer), 1);
    EXPECT_EQ(o.value(Control::chkStartUpDate), 1);
    EXPECT_EQ(o.value(Control::chkShowAssistant), 0);
}

// Each stored value reaches its option in load order, and each change handling runs before the next key.
TEST_F(SettingsLoad, AppliesKeysInLoadOrderWithTheirHandling)
{
    writeProfile(kCustomProfile);
    bool applyingWhenTimerSet = false;
    // Samples ApplyingSettings at the moment chkEnableTimer gets its value, to show that the flag
    // is raised during the load.
    window.onRecord = [&](const std::string &entry) {
        if (entry.rfind("value chkEnableTimer", 0) == 0)
            applyingWhenTimerSet = app->settings.ApplyingSettings;
    };
    // Clears the entries made while building the application, so only the start's entries are
    // compared.
    fake.journal.clear();

    start();

    std::vector<std::string> order;
    std::set<std::string> seen;
    // Keeps the first entry for each text up to its last space, so repeats caused by change
    // handling drop out. For example, "window: value chkSoundEffect 0" and a later "window: value
    // chkSoundEffect 1" share the key "window: value chkSoundEffect".
    for (const std::string &entry :
        journal({ "window: value ", "window: text ", "window: index ", "window: enabled ", "startup: " })) {
        const std::string what = entry.substr(0, entry.rfind(' '));
        if (seen.insert(what).second)
            order.push_back(entry);
    }
    // The handling of each value sits between the stored values: the start-up entry is cleared
    // after RunAtStartup 0, and txtStartup is disabled after the Text box is stored as 0.
    const std::vector<std::string> expected = {
        "window: value chkRandomAssistants 0",
        "window: value chkSoundEffect 0",
        "window: index comboAssistant 1",
        "window: value chkBallonEffect 0",
        "window: value chkSpeakTime 0",
        "window: value chkShowAssistant 0",
        "window: value chkAutoPlayVCD 1",
        "window: value chkHideAfterPlay 0",
        "window: value chkEjectCDAfterClose 0",
        "window: value chkCloseAfterEjection 0",
        "window: value chkOpenDataCD 0",
        "window: value chkRunAtStartup 0",
        "startup: Ombrel v1.0=",
        "window: value chkStartUpTime 1",
        "window: value chkStartUpDate 1",
        "window: value chkStartUpText 0",
        "window: enabled txtStartup 0",
        "window: text txtStartup Good morning",
        "window: value optTimerOption2 1",
        "window: text txtTimer 07:30:00",
        "window: value chkEnableTimer 1",
        "window: text txtApplicationPath /usr/bin/xclock",
    };
    EXPECT_EQ(order, expected);
    // The flag is up during the load and down again once start returns.
    EXPECT_TRUE(applyingWhenTimerSet);
    EXPECT_FALSE(app->settings.ApplyingSettings);
}

// A value that its option refuses resets the twenty keys; the position keys and foreign lines stay.
struct BadValue
{
    // The name gtest shows for the case, the key whose line is edited, and the line put in its
    // place.
    const char *name;
    const char *key;
    const char *line; // empty: the key is missing
};

// Prints only the name, so gtest's output shows the case rather than raw pointers.
void PrintTo(const BadValue &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsReset : public SettingsLoad, public ::testing::WithParamInterface<BadValue>
{
};

TEST_P(SettingsReset, ResetsEverythingButThePositionKeys)
{
    // The comment line before the profile and kPositions after it are what a reset must keep.
    writeProfile("; mine\n" + withLine(kCustomProfile, GetParam().key, GetParam().line) + kPositions);

    load();

    expectDefaults();
    classINI store(fake.disk);
    store.Create(profile());
    EXPECT_EQ(store.Data("AssistantPosition", "Mocha_Left"), 200);
    EXPECT_EQ(store.Data("AssistantPosition", "Mocha_Right"), 150);
    // The foreign comment still opens the file, so the reset rewrote only the keys.
    EXPECT_EQ(readProfile().rfind("; mine\n", 0), 0u);
    // A reset is silent: no message reaches the user.
    EXPECT_TRUE(settingsMessages().empty());
}

std::vector<BadValue> badValues()
{
    std::vector<BadValue> cases;
    // The fifteen check-box keys, each tried once missing and once set to 5.
    static const char *const boxes[] = { "RandomAssistants", "SoundEffect", "BallonEffect", "SpeakTime",
        "ShowAssistant", "AutoPlayVCD", "HideAfterPlay", "EjectCDAfterClose", "CloseAfterEjection", "OpenDataCD",
        "RunAtStartup", "Time", "Data", "Text", "Enable&Disable" };
    // Static so that the strings outlive this function, since each case keeps only pointers to its
    // name and line.
    static std::vector<std::string> names;
    static std::vector<std::string> lines;
    // Reserved beyond the thirty names and fifteen lines, so no push_back reallocates and moves a
    // string whose c_str a case already holds.
    names.reserve(64);
    lines.reserve(64);
    for (const char *box : boxes) {
        std::string plain = box;
        // gtest test names take only letters, digits and underscores, so the '&' is dropped from
        // the name but kept in the key.
        if (plain == "Enable&Disable")
            plain = "EnableDisable";
        names.push_back(plain + "Missing");
        // An empty line makes withLine remove the key.
        cases.push_back({ names.back().c_str(), box, "" });
        names.push_back(plain + "Five");
        lines.push_back(std::string(box) + "=5");
        cases.push_back({ names.back().c_str(), box, lines.back().c_str() });
    }
    // Six more cases: an empty box value, a box value out of range, a timer option of 3 or
    // missing, and character indexes of -2 and 40000, which lie outside what the option takes.
    cases.push_back({ "SoundEffectEmpty", "SoundEffect", "SoundEffect=" });
    cases.push_back({ "SpeakTimeOverflow", "SpeakTime", "SpeakTime=40000" });
    cases.push_back({ "OptionThree", "Option", "Option=3" });
    cases.push_back({ "OptionMissing", "Option", "" });
    cases.push_back({ "AssistantBelowNone", "Assistant", "Assistant=-2" });
    cases.push_back({ "AssistantOverflow", "Assistant", "Assistant=40000" });
    return cases;
}

// The last argument names each instance after its case, e.g.
// Cases/SettingsReset.ResetsEverythingButThePositionKeys/SpeakTimeOverflow.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsReset, ::testing::ValuesIn(badValues()),
    [](const ::testing::TestParamInfo<BadValue> &testCase) { return std::string(testCase.param.name); });

// Values an option takes: no reset, and the file is not written.
struct GoodValue
{
    const char *name;
    const char *key;
    const char *line;
    // The control whose value is checked; comboAssistant is read through comboIndex instead of
    // value.
    Control option;
    int value; // the check box's value or the selected character
};

void PrintTo(const GoodValue &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsAccept : public SettingsLoad, public ::testing::WithParamInterface<GoodValue>
{
};

TEST_P(SettingsAccept, KeepsTheFile)
{
    const GoodValue &c = GetParam();
    // No comment line or kPositions here, since the file must equal exactly what was written.
    const std::string content = withLine(kCustomProfile, c.key, c.line);
    writeProfile(content);

    load();

    EXPECT_EQ(readProfile(), content);
    if (c.option == Control::comboAssistant)
        EXPECT_EQ(app->options.comboIndex(), c.value);
    else
        EXPECT_EQ(app->options.value(c.option), c.value);
}

// A box takes 2, and the character index takes -1 for none, a missing key, or up to 2 (the last of
// the three characters); beyond 2 it falls back to 0 without a reset. The last case has a
// lowercase key, spaces around it and around the '=', and a quoted value, and the load still reads
// it as Data=1.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsAccept,
    ::testing::Values(
        GoodValue { "ShowAssistantTwo", "ShowAssistant", "ShowAssistant=2", Control::chkShowAssistant, 2 },
        GoodValue { "SpeakTimeTwo", "SpeakTime", "SpeakTime=2", Control::chkSpeakTime, 2 },
        GoodValue { "AssistantMissing", "Assistant", "", Control::comboAssistant, -1 },
        GoodValue { "AssistantNone", "Assistant", "Assistant=-1", Control::comboAssistant, -1 },
        GoodValue { "AssistantLast", "Assistant", "Assistant=2", Control::comboAssistant, 2 },
        // A character that is gone: the first one stands in.
        GoodValue { "AssistantCount", "Assistant", "Assistant=3", Control::comboAssistant, 0 },
        GoodValue { "AssistantFarBeyond", "Assistant", "Assistant=32767", Control::comboAssistant, 0 },
        GoodValue { "QuotedAndSpaced", "Data", "  data = \"1\" ", Control::chkStartUpDate, 1 }),
    [](const ::testing::TestParamInfo<GoodValue> &testCase) { return std::string(testCase.param.name); });

// Every value in the file but the character's is the option's, as a save would store it.
void expectCustomValuesBesidesTheCharacter(const OptionsState &options, DurableFiles &disk, const std::string &path)
{
    classINI store(disk);
    store.Create(path);
    for (const SettingKey *key : loadOrder()) {
        SCOPED_TRACE(key->key);
        // Compares each key's file value with its option's current value, by kind; the character
        // is skipped because these tests make it differ.
        switch (key->kind) {
        case SettingKind::CheckBox:
            EXPECT_EQ(options.storedValue(key->option), store.Data(key->section, key->key));
            break;
        case SettingKind::TimerOption:
            EXPECT_EQ(options.SelectedTimerOption(), store.Data(key->section, key->key));
            break;
        case SettingKind::Text:
            // The armed alarm writes its time as clock text.
            EXPECT_EQ(options.text(key->option),
                key->option == Control::txtTimer ? "7:30:0" : store.Text(key->section, key->key));
            break;
        case SettingKind::Character:
            break;
        }
    }
}

// The character stored was deleted since: the first one stands in, and the other nineteen values stand with
// all they do (the alarm armed, the start-up entry off).
TEST_F(SettingsLoad, DeletedCharacterCostsOnlyTheChoiceOfCharacter)
{
    // Index 3, with three characters listed, names a character that no longer exists.
    const std::string content = withLine(kCustomProfile, "Assistant", "Assistant=3") + kPositions;
    writeProfile(content);
    const FileIdentity before = identity(profile());

    start();

    EXPECT_EQ(app->options.comboIndex(), 0);
    // The agent loads the first character's file in its place.
    EXPECT_EQ(fake.agent.loaded["CharId"], "Mocha.ACS");
    // The position section still applies to the substituted character: SavedLeft takes
    // Mocha_Left's 200.
    EXPECT_EQ(app->assistant.SavedLeft, 200);
    expectCustomValuesBesidesTheCharacter(app->options, fake.disk, profile());
    // RunAtStartup=0 in kCustomProfile clears the entry exactly once.
    EXPECT_EQ(fake.autostart.calls, std::vector<std::string> { "Ombrel v1.0=" });
    EXPECT_TRUE(fake.window.at(Control::lblTimer).visible);
    EXPECT_TRUE(identity(profile()) == before) << "nothing written at start";
    EXPECT_TRUE(settingsMessages().empty());

    // A save then writes the substituted index 0 and the timer as clock text, while every other
    // line stays the same.
    app->settings.SettingsAction("Save Setting");
    std::string saved = content;
    // 11 and 18 are the lengths of "Assistant=3" and "TimerTime=07:30:00".
    saved.replace(saved.find("Assistant=3"), 11, "Assistant=0");
    saved.replace(saved.find("TimerTime=07:30:00"), 18, "TimerTime=7:30:0");
    EXPECT_EQ(readProfile(), saved);
}

TEST_F(SettingsLoad, OptionsAppliedBeforeAFailureTakeTheirValuesFirst)
{
    // Text comes after RunAtStartup in load order, so RunAtStartup 0 has already been applied when
    // the load meets the bad value.
    writeProfile(withLine(kCustomProfile, "Text", "Text=5"));
    load();
    // "RunAtStartup" 0 came before the bad key, then the defaults turned it on again.
    EXPECT_EQ(
        fake.autostart.calls, (std::vector<std::string> { "Ombrel v1.0=", "Ombrel v1.0=/opt/Ombrel Apps/ombrel" }));
    expectDefaults();
}

TEST_F(SettingsLoad, RandomCharacterIgnoresTheStoredIndex)
{
    // With random characters on, an index of 7 is no reason to reset.
    writeProfile(
        withLine(withLine(kCustomProfile, "RandomAssistants", "RandomAssistants=1"), "Assistant", "Assistant=7"));
    const std::string before = readProfile();
    load();
    EXPECT_EQ(readProfile(), before) << "no reset";
    // The pick lies among the three characters, 0 to 2.
    const int picked = app->options.comboIndex();
    EXPECT_GE(picked, 0);
    EXPECT_LE(picked, 2);

    app->settings.SettingsAction("Save Setting");
    classINI store(fake.disk);
    store.Create(profile());
    // The save stores the character that was picked, not the 7 that was read.
    EXPECT_EQ(store.Data("Assistant", "Assistant"), picked);
}

// A box stored as 2 (indeterminate) counts as "on" where any value but 0 does, and not where only 1 does.
TEST_F(SettingsLoad, TwoTurnsTheAlarmOnButNotRandomCharacters)
{
    // Assistant -1 lets the test tell a random pick (index 0 to 2) from no pick.
    const std::string content = withLine(
        withLine(withLine(kCustomProfile, "RandomAssistants", "RandomAssistants=2"), "Assistant", "Assistant=-1"),
        "Enable&Disable", "Enable&Disable=2");
    writeProfile(content);

    load();

    EXPECT_EQ(app->options.value(Control::chkRandomAssistants), 2);
    EXPECT_EQ(app->options.comboIndex(), -1) << "no random pick";
    EXPECT_EQ(app->options.value(Control::chkEnableTimer), 2);
    // Enable&Disable 2 arms the alarm: the button offers to disable it, the label shows and the
    // time box hides.
    EXPECT_EQ(fake.window.at(Control::chkEnableTimer).text, "Click Here To Disable Timer");
    EXPECT_TRUE(fake.window.at(Control::lblTimer).visible);
    EXPECT_FALSE(fake.window.at(Control::txtTimer).visible);
    EXPECT_EQ(readProfile(), content);
}

TEST_F(SettingsLoad, UnwritableFolderStillAppliesTheDefaults)
{
    // The data folder sits under a folder that does not exist, and the load must not create it.
    fake.files.dataDir = temp / "missing/ombrel";
    load();
    EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
    // The defaults still reach the options even though nothing is written.
    EXPECT_EQ(app->options.value(Control::chkShowAssistant), 1);
    EXPECT_EQ(app->options.value(Control::chkAutoPlayVCD), 0);
    EXPECT_EQ(app->options.comboIndex(), 0);
    EXPECT_EQ(app->options.text(Control::txtTimer), "00:00:00");
}

class NoCharacters : public SettingsLoad
{
protected:
    // Replaces the application built by SettingsTest with a fresh one on the same platform; the
    // tests below expect this one to have no character to select.
    NoCharacters()
    {
        app.reset();
        app = std::make_unique<Ombrel>(platform);
    }
};

TEST_F(NoCharacters, ResetOnceAndGoOn)
{
    // A first start with no file and no character resets once, applies the defaults, selects no
    // character, and goes on to enable the ticks.
    start();
    EXPECT_EQ(readProfile(), kDefaultProfile);
    EXPECT_EQ(app->options.comboIndex(), -1);
    EXPECT_EQ(app->options.value(Control::chkShowAssistant), 1);
    EXPECT_EQ(app->options.value(Control::chkEnableTimer), 0);
    EXPECT_EQ(app->options.text(Control::txtApplicationPath), "C:\\Windows\\NotePad.exe");
    EXPECT_FALSE(app->settings.ApplyingSettings);
    EXPECT_TRUE(fake.ticks.enabled());
}

// No character left (none could be copied onto a full disk): none is selected, and nothing is reset. The
// character is stored as shown: a hidden one would be shown for the greetings, which fail without a character
// and leave it shown.
TEST_F(NoCharacters, StoredOrRandomCharacterSelectsNoneAndKeepsTheRest)
{
    // With random characters both off and on, the stored index selects nothing.
    for (const char *random : { "RandomAssistants=0", "RandomAssistants=1" }) {
        SCOPED_TRACE(random);
        const std::string content
            = withLine(withLine(kCustomProfile, "RandomAssistants", random), "ShowAssistant", "ShowAssistant=1");
        writeProfile(content);
        // A fresh application for each pass, so no state from the first pass carries into the
        // second.
        app.reset();
        app = std::make_unique<Ombrel>(platform);

        start();

        EXPECT_EQ(app->options.comboIndex(), -1);
        EXPECT_TRUE(fake.agent.loaded.empty());
        expectCustomValuesBesidesTheCharacter(app->options, fake.disk, profile());
        // No reset: the file is left exactly as written.
        EXPECT_EQ(readProfile(), content);
    }
}

TEST_F(NoCharacters, SecondStartWritesNothing)
{
    start();
    // The second application's start finds the defaults written by the first start and writes
    // nothing.
    const FileIdentity before = identity(profile());

    app.reset();
    app = std::make_unique<Ombrel>(platform);
    start();

    EXPECT_TRUE(identity(profile()) == before);
    EXPECT_EQ(readProfile(), kDefaultProfile);
}

} // namespace
