#include "settings/modSettings.h"

#include "shell/Ombrel.h"

namespace ombrel {

void modSettings::SettingsAction(const std::string &command)
{
    m_app.trace(LogCategory::Settings, "settings action " + command);
    if (command == "Load Setting")
        LoadSettings();
    else if (command == "Save Setting")
        SaveSettings();
    else if (command == "Load Default")
        LoadDefaultSettings();
}

void modSettings::LoadSettings() {}
void modSettings::SaveSettings() {}
void modSettings::LoadDefaultSettings() {}
void modSettings::CharacterPositionSetting(Flag) {}
void modSettings::LoadDefaultButton() {}

} // namespace ombrel
