#pragma once

#include "platform/Processes.h"

#include <string>

namespace ombrel {

// Starts the media player on one Video CD file and returns at once: its handle, or 0 when nothing started.
ProcessHandle LaunchProcess(Processes &processes, const std::string &drive, const std::string &fileName);

// True while the process runs. A process found ended is released and handle set to 0; failed then tells
// whether it ended with an error.
bool IsProcessRunning(Processes &processes, ProcessHandle &handle, bool *failed = nullptr);

} // namespace ombrel
