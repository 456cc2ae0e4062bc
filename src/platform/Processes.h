#pragma once

#include <cstdint>
#include <string>

namespace ombrel {

using ProcessHandle = std::int64_t; // 0 = none

// What a poll of a started player found.
enum class PlayerState
{
    Running, // still running, or its state cannot be learned
    Ended, // ended normally
    Failed, // ended with an error: the file could not be played
};

// Starts the media player on Video CD files and watches it.
class Processes
{
public:
    virtual ~Processes() = default;
    // True when a media player program is installed.
    virtual bool playerFound() = 0;
    // Starts the player on one file of the Video CD in drive; returns at once, 0 when nothing started.
    virtual ProcessHandle launchPlayer(const std::string &drive, const std::string &fileName) = 0;
    // Polls without blocking. A process found ended is reaped and its handle released; the caller sets its
    // variable to 0.
    virtual PlayerState state(ProcessHandle handle) = 0;
};

} // namespace ombrel
