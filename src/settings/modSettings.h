#pragma once

#include "platform/Types.h"
#include "settings/SettingsSchema.h"
#include "settings/classINI.h"

#include <optional>
#include <string>

namespace ombrel {

class Ombrel;

// The profile file's schema: load, save and reset of the options, and the character positions.
class modSettings
{
public:
    explicit modSettings(Ombrel &app)
        : m_app(app)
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
    // The Load Default button: ask, then reset.
    void LoadDefaultButton();

    // The profile file: OBv10.ini in the program's data folder.
    std::string ProfilePath() const;

private:
    // The load that follows a reset: the defaults just written, applied in load order. A default that its
    // option refuses (index 0 with no character installed) is left out, so the load never resets again.
    // Without startupEntry, the start-up option is left as it is.
    void ApplyDefaults(bool startupEntry);
    void Apply(const SettingKey &key);
    void ApplyDefault(const SettingKey &key);
    void WriteDefaults();
    classINI &Store();

    Ombrel &m_app;
};

} // namespace ombrel
