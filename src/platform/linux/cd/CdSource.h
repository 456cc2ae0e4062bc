#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ombrel::linux_platform {

// Where the supervised disc is read from: an optical drive, or a disc image standing in for one.
struct CdSource
{
    enum class Kind
    {
        Device,
        CueBin,
        IsoImage
    };
    Kind kind = Kind::Device;
    // The device node or the image file.
    std::string path;
    // The drive's short name in status lines and sentences: the kernel's name ("sr0"), or "image".
    std::string name;
};

// The first optical drive among the kernel's block device names, in device order (sr0, sr1, ... sr10);
// empty when there is none.
std::string firstOpticalDrive(const std::vector<std::string> &blockNames);

// The source a path names: a .cue or .bin image, an .iso image, or else a device.
CdSource sourceForPath(const std::string &path);

// The source to supervise: what override names when it is set (OMBREL_CD_DEVICE), else the first drive
// among blockNames; nothing when the computer has no optical drive.
std::optional<CdSource> chooseSource(const std::string &override, const std::vector<std::string> &blockNames);

// The names of the block devices the kernel knows (/sys/block).
std::vector<std::string> blockDeviceNames();

} // namespace ombrel::linux_platform
