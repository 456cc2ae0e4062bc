#pragma once

#include "platform/linux/cd/CdSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::linux_platform {

// What was learned about the disc in a drive or image. Reading it may take seconds on a real drive, so
// it is done on the drive's own thread (DriveWatch), once per inserted disc.
struct DiscState
{
    enum class Presence
    {
        Unknown, // not looked at yet
        None, // no disc can be read
        Empty, // a disc that lists nothing
        Readable
    };
    Presence presence = Presence::Unknown;
    // No file system, only audio tracks: only the desktop's audio CD handler can show it.
    bool audioOnly = false;
    // Read in 2048-byte sectors: a loop device can present the image to the desktop.
    bool isoLayout = false;
    std::vector<std::string> videoFiles;
    // Why no disc can be read.
    std::string problem;
    // Which inserted disc this is: the watch counts the discs it reads from 1; 0 for no disc.
    std::uint64_t insertion = 0;
};

// Tells one inserted disc from the next without reading it: nothing while no disc can be read, else a
// text that changes when another disc is inserted (a media change of the drive, another image file).
class DiscIdentity
{
public:
    std::optional<std::string> operator()(const CdSource &source);

private:
    std::uint64_t m_changes = 0;
};

// Reads the disc's table of contents, root folder and MPEGAV folder. Never throws.
DiscState surveyDisc(const CdSource &source);

} // namespace ombrel::linux_platform
