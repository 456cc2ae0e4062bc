#pragma once

#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "platform/AutostartEntry.h"
#include "platform/FileSystem.h"

#include <string>

namespace ombrel {

// The name of the entry that starts the program at login.
inline constexpr const char *kAutostartValueName = "Ombrel v1.0";

// Starting the program at login, and where the program lives.
class modStartUp
{
public:
    modStartUp(Context &context, const OptionsState &options, FileSystem &files, AutostartEntry &autostart)
        : m_context(context)
        , m_options(options)
        , m_files(files)
        , m_autostart(autostart)
    {
    }

    // Change handling of chkRunAtStartup.
    void onRunAtStartupChanged();
    // The full path of the program's executable.
    std::string ExePath() const;
    // The program's folder with a trailing separator.
    std::string AppPathWithSlash() const;

private:
    Context &m_context;
    const OptionsState &m_options;
    FileSystem &m_files;
    AutostartEntry &m_autostart;
};

} // namespace ombrel
