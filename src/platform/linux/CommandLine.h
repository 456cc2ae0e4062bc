#pragma once

#include <optional>

namespace ombrel::linux_platform {

// Reads the command line before anything starts. --help and --version print to standard output;
// --say, --speak-time, --show and --hide hand their request to the running Ombrel (see ServiceClient);
// an unknown option or argument is named on standard error. Returns the exit status when the program
// must end at once, nothing when it may start. The window system's own options (-platform, -session
// from a session restart, ...) pass through to Qt.
std::optional<int> handleCommandLine(int argc, char **argv);

} // namespace ombrel::linux_platform
