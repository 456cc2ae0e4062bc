#pragma once

#include <string>

namespace ombrel {

class Ombrel;

// The name of the entry that starts the program at login.
inline constexpr const char *kStartupValueName = "Ombrel v1.0";

// Starting the program at login, and where the program lives.
class modStartUp
{
public:
    explicit modStartUp(Ombrel &app)
        : m_app(app)
    {
    }

    // Change handling of chkRunAtStartup.
    void OnRunAtStartupChanged();
    // The full path of the program's executable.
    std::string ExePath() const;
    // The program's folder with a trailing separator.
    std::string AppPathWithSlash() const;

private:
    Ombrel &m_app;
};

} // namespace ombrel
