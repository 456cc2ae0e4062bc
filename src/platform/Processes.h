#pragma once

#include <cstdint>
#include <string>

namespace ombrel {

using ProcessHandle = std::int64_t; // 0 = none

// Starts the media player on Video CD files and watches it.
class Processes
{
public:
    virtual ~Processes() = default;
    // True when a media player program is installed.
    virtual bool playerFound() = 0;
    // Starts the player on one file of the Video CD in drive; returns at once, 0 when nothing started.
    virtual ProcessHandle launchPlayer(const std::string &drive, const std::string &fileName) = 0;
    // Polls without blocking: true while the process runs, and also when its state cannot be learned.
    // A process found ended is reaped and its handle released; the caller sets its variable to 0.
    virtual bool isRunning(ProcessHandle handle) = 0;
};

} // namespace ombrel
