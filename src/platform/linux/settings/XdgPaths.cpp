/*
 * Finds the user's home folder and XDG base folders from the environment, falling back to the
 * password database and to home-relative defaults.
 */
#include "platform/linux/settings/XdgPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace ombrel::linux_platform {

std::string homeFolder()
{
    // An empty HOME counts as unset, so the password database is asked next.
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

// Example: XDG_CONFIG_HOME="conf" is relative, so it is ignored, and with HOME=/home/u the result
// is /home/u/.config.
std::string xdgFolder(const char *variable, const char *fallbackUnderHome)
{
    // The base directory rules ignore relative paths.
    if (const char *value = std::getenv(variable); value && value[0] == '/')
        return value;
    const std::string home = homeFolder();
    if (home.empty())
        return {};
    return home + "/" + fallbackUnderHome;
}

} // namespace ombrel::linux_platform
