#pragma once

#include <string>
#include <vector>

namespace ombrel {

// What a probe of a drive found.
enum class DiscProbe
{
    Readable, // a disc whose root lists at least one entry
    Empty, // a disc could be read but listed nothing
};

// The first optical drive and its tray.
class OpticalDrive
{
public:
    virtual ~OpticalDrive() = default;
    // The short name of the first optical drive, or empty when the computer has none.
    virtual std::string firstDrive() = 0;
    // Looks at the disc in drive. Throws PlatformError when no disc can be read (no disc, open tray, not ready).
    virtual DiscProbe probe(const std::string &drive) = 0;
    // Names of the files MPEGAV/*.DAT on the disc (matched without regard to case), in listing order.
    // Throws PlatformError when the disc cannot be read.
    virtual std::vector<std::string> listVideoFiles(const std::string &drive) = 0;
    // The folder in which the file manager shows the disc's root (where it is mounted).
    // Throws PlatformError when the disc is not mounted.
    virtual std::string rootFolder(const std::string &drive) = 0;
    // Opens or closes the tray. Silent on failure.
    virtual void setDoor(const std::string &drive, bool open) = 0;
};

} // namespace ombrel
