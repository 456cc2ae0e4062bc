#include "settings/modStartUp.h"

#include "shell/Ombrel.h"

namespace ombrel {

void modStartUp::OnRunAtStartupChanged() {}

std::string modStartUp::ExePath() const
{
    return m_app.platform.files.programPath();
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
