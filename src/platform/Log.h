#pragma once

#include <string>

namespace ombrel {

enum class LogCategory
{
    Tick,
    Speech,
    Character,
    Cd,
    Settings,
    Process,
    Alarm,
    Shell
};

// Diagnostics, silent unless the user switches a category on.
class Log
{
public:
    virtual ~Log() = default;
    virtual bool enabled(LogCategory category) const = 0;
    virtual void write(LogCategory category, const std::string &line) = 0;
};

} // namespace ombrel
