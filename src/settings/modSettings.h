#pragma once

#include "platform/Types.h"

#include <string>

namespace ombrel {

class Ombrel;

// The profile file's schema: load, save and reset of the options, and the character positions.
class modSettings {
public:
    explicit modSettings(Ombrel &app)
        : m_app(app)
    {
    }

    // Set while a load applies stored values.
    bool ApplyingSettings = false;

    // "Load Setting", "Save Setting" or "Load Default"; any other text does nothing.
    void SettingsAction(const std::string &command);
    void LoadSettings();
    void SaveSettings();
    void LoadDefaultSettings();
    // Nonzero saves the loaded character's position, 0 loads the stored one into SavedLeft/SavedTop.
    void CharacterPositionSetting(Flag save);
    // The Load Default button: ask, then reset.
    void LoadDefaultButton();

private:
    Ombrel &m_app;
};

} // namespace ombrel
