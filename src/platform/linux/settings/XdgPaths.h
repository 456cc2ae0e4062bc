#pragma once

#include <string>

namespace ombrel::linux_platform {

// The user's home folder: $HOME, else the password database's entry; empty when there is none.
std::string homeFolder();

// An XDG base folder: the variable's value when it holds an absolute path, else the fallback under the home
// folder (".local/share" for XDG_DATA_HOME); empty when no home can be found.
std::string xdgFolder(const char *variable, const char *fallbackUnderHome);

} // namespace ombrel::linux_platform
