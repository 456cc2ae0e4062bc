#include "settings/modStartUp.h"

namespace ombrel {

void modStartUp::onRunAtStartupChanged()
{
    // On: the value holds the program's path (2 counts as on). Off: the value stays, with empty data.
    const std::string data = m_options.on(Control::chkRunAtStartup) ? ExePath() : std::string();
    m_context.trace(LogCategory::Settings, "startup entry \"" + data + "\"");
    m_autostart.setValue(kAutostartValueName, data);
}

std::string modStartUp::ExePath() const
{
    return m_files.programPath();
}

std::string modStartUp::AppPathWithSlash() const
{
    std::string path = ExePath();
    const auto cut = path.find_last_of(kPathSeparator);
    path = cut == std::string::npos ? std::string() : path.substr(0, cut);
    if (path.empty() || path.back() != kPathSeparator)
        path += kPathSeparator;
    return path;
}

} // namespace ombrel
