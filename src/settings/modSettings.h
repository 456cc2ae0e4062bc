#pragma once

#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Types.h"
#include "settings/SettingsSchema.h"
#include "settings/classINI.h"

#include <optional>
#include <string>

namespace ombrel {

// A character's place on the screen, as the profile keeps it.
struct CharacterPlace
{
    std::int16_t left = 0;
    std::int16_t top = 0;
};

// The character module above the settings, as the profile reaches it.
class SettingsCharacter
{
public:
    virtual ~SettingsCharacter() = default;
    // Reads the character's place into SavedLeft and SavedTop (reporting its own failure) and gives them.
    virtual CharacterPlace readPosition() = 0;
    // Keeps a stored place in SavedLeft and SavedTop, for the character's placing that follows.
    virtual void keepPosition(CharacterPlace place) = 0;
    // A random integer from lo to hi, as the idle animation draws them.
    virtual std::int16_t RandomBetween(std::int16_t lo, std::int16_t hi) = 0;
};

// The profile file's schema: load, save and reset of the options, and the character positions.
class modSettings
{
public:
    modSettings(Context &context, OptionsState &options, SettingsCharacter &character, FileSystem &files,
        DurableFiles &disk, Dialogs &dialogs, Log &log)
        : m_context(context)
        , m_options(options)
        , m_character(character)
        , m_files(files)
        , m_disk(disk)
        , m_dialogs(dialogs)
        , m_log(log)
    {
    }

    // Set while a load applies stored values.
    bool ApplyingSettings = false;
    // The store bound to the profile file; made anew by every load, empty before the first.
    std::optional<classINI> Settings;

    // "Load Setting", "Save Setting" or "Load Default"; any other text does nothing.
    void SettingsAction(const std::string &command);
    void LoadSettings();
    void SaveSettings();
    void LoadDefaultSettings();
    // Nonzero saves the loaded character's position, 0 loads the stored one into SavedLeft/SavedTop.
    void CharacterPositionSetting(Flag save);
    // Stores where the loaded character stands under its display name: CharacterPositionSetting's save form.
    void saveCharacterPosition();
    // The Load Default button: ask, then reset.
    void loadDefaultButton();
    // The tick's part: settings that a save could not write are written again, and while they still cannot
    // be, the user is told, once until a save works.
    void saveAgainIfUnsaved();

    // The profile file: OBv10.ini in the program's data folder.
    std::string profilePath() const;

private:
    // The load that follows a reset: the defaults just written, applied in load order. A default that its
    // option refuses (index 0 with no character installed) is left out, so the load never resets again.
    // Without startupEntry, the start-up option is left as it is.
    void applyDefaults(bool startupEntry);
    void apply(const SettingKey &key);
    void applyDefault(const SettingKey &key);
    // The index the stored character option selects, or a random one.
    int storedCharacter(const SettingKey &key);
    // False when the file could not be written.
    bool writeDefaults();
    // Starts or ends a streak of failed writes.
    void noteSave(profile::Written written);
    classINI &store();

    Context &m_context;
    OptionsState &m_options;
    SettingsCharacter &m_character;
    FileSystem &m_files;
    DurableFiles &m_disk;
    Dialogs &m_dialogs;
    Log &m_log;
    bool m_unsaved = false;
    bool m_toldUnsaved = false;
};

} // namespace ombrel
