/*
 * Decides which disc source to supervise. It reads the kernel's block device names from /sys/block
 * and picks the lowest-numbered srN drive, unless an override path is given. An override is
 * classified by its extension as a cue/bin image, an ISO image or a device. chooseSource combines
 * these steps and returns nothing when there is neither an override nor a drive.
 */
#include "platform/linux/cd/CdSource.h"

#include "helpers/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ombrel::linux_platform {

namespace {

// The number of an "srN" name, or -1 for anything else.
long driveNumber(const std::string &name)
{
    // "sr" alone fails the first test; the length cap allows at most six digits, so std::stol
    // below cannot overflow.
    if (name.size() < 3 || name.compare(0, 2, "sr") != 0 || name.size() > 8)
        return -1;
    if (!std::all_of(name.begin() + 2, name.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stol(name.substr(2));
}

} // namespace

std::string firstOpticalDrive(const std::vector<std::string> &blockNames)
{
    std::string first;
    long firstNumber = -1;
    for (const std::string &name : blockNames) {
        const long number = driveNumber(name);
        // Compared as numbers, not as text, so {"sr10", "sr2"} gives sr2 even though "sr10" sorts
        // first as a string.
        if (number >= 0 && (firstNumber < 0 || number < firstNumber)) {
            first = name;
            firstNumber = number;
        }
    }
    return first;
}

CdSource sourceForPath(const std::string &path)
{
    // The extension is lowercased first, so "DISC.CUE" counts as a cue sheet too.
    const std::string extension = asciiLower(std::filesystem::path(path).extension().string());
    if (extension == ".cue" || extension == ".bin")
        return { CdSource::Kind::CueBin, path, "image" };
    if (extension == ".iso")
        return { CdSource::Kind::IsoImage, path, "image" };
    // A link such as /dev/cdrom is named after the device it points to.
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(path, error);
    // canonical fails for a path that does not exist; the path's own last component is then used,
    // e.g. /dev/cdrom stays "cdrom".
    const std::string name = error ? std::filesystem::path(path).filename().string() : device.filename().string();
    return { CdSource::Kind::Device, path, name };
}

std::optional<CdSource> chooseSource(const std::string &override, const std::vector<std::string> &blockNames)
{
    if (!override.empty())
        return sourceForPath(override);
    const std::string drive = firstOpticalDrive(blockNames);
    if (drive.empty())
        return std::nullopt;
    return CdSource { CdSource::Kind::Device, "/dev/" + drive, drive };
}

std::vector<std::string> blockDeviceNames()
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form never throws: without /sys/block the list is empty, and chooseSource
    // then finds no drive.
    for (const auto &entry : std::filesystem::directory_iterator("/sys/block", error))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace ombrel::linux_platform
