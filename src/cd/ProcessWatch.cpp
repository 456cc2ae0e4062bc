#include "cd/ProcessWatch.h"

#include <exception>

namespace ombrel {

ProcessHandle LaunchProcess(Processes &processes, const std::string &drive, const std::string &fileName)
{
    try {
        return processes.launchPlayer(drive, fileName);
    } catch (const std::exception &) {
        // A start that failed leaves nothing to watch.
        return 0;
    }
}

bool IsProcessRunning(Processes &processes, ProcessHandle &handle)
{
    if (handle == 0)
        return false;
    if (processes.isRunning(handle))
        return true;
    handle = 0;
    return false;
}

} // namespace ombrel
