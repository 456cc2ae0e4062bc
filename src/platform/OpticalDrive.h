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

// The first optical drive and its tray. The drive is read away from the caller: every call answers at once
// from what was last learned about the disc in it.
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
    // Shows the disc on the desktop: a data disc in the file manager (mounted first when it needs to be), an
    // audio disc in the desktop's player. Returns at once; throws PlatformError when there is no disc to show.
    virtual void openDisc(const std::string &drive) = 0;
    // Opens or closes the tray. Returns at once; silent on failure.
    virtual void setDoor(const std::string &drive, bool open) = 0;
};

} // namespace ombrel
