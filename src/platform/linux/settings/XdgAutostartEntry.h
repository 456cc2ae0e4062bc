#pragma once

#include "platform/AutostartEntry.h"

namespace ombrel::linux_platform {

// The program's entry in the user's XDG autostart folder: "<name>.desktop", whose Exec line starts the
// program while the data holds its path, and whose TryExec names the same file, so that the session skips
// the entry once that file is gone. Empty data keeps the file but marks it hidden, which the session
// treats as "do not start".
class XdgAutostartEntry final : public AutostartEntry
{
public:
    // configHome: the XDG config home, empty when no home can be found.
    explicit XdgAutostartEntry(std::string configHome);
    void setValue(const std::string &name, const std::string &data) override;

    // The path of the entry named name.
    std::string entryPath(const std::string &name) const;
    // The whole desktop entry for name and data.
    static std::string entryText(const std::string &name, const std::string &data);
    // A program path as one quoted argument of an Exec line, escaped for a desktop entry value.
    static std::string execArgument(const std::string &program);

private:
    std::string m_configHome;
};

} // namespace ombrel::linux_platform
