/*
 * Wraps the player port. A start that throws yields handle 0, and a watch call reports running or
 * clears the handle once it finds the process ended.
 */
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

bool IsProcessRunning(Processes &processes, ProcessHandle &handle, bool *failed)
{
    if (failed)
        *failed = false;
    if (handle == 0)
        return false;
    const PlayerState state = processes.state(handle);
    if (state == PlayerState::Running)
        return true;
    if (failed)
        *failed = state == PlayerState::Failed;
    // Cleared so that later calls return false at once, without asking the port about an ended
    // process again.
    handle = 0;
    return false;
}

} // namespace ombrel
