/*
 * Finds where a device is mounted by scanning mount table text: each line's first two fields are
 * decoded from octal escapes, and the first line whose device equals the resolved device, or is a
 * /dev/ path resolving to it, gives the mount point. mountPointOf reads /proc/self/mounts and
 * resolves its device first.
 */
#include "platform/linux/cd/MountTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ombrel::linux_platform {

namespace {

std::string unescape(const std::string &field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three octal digits after a backslash form one byte: "\040" gives stoi("040", 8) = 32, a
        // blank; any other backslash is kept.
        const bool octal = field[i] == '\\' && i + 3 < field.size()
            && std::all_of(field.begin() + static_cast<long>(i) + 1, field.begin() + static_cast<long>(i) + 4,
                [](unsigned char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

std::string canonical(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    // A path that cannot be resolved is compared as given.
    return error ? path : resolved.string();
}

} // namespace

std::string mountPointIn(const std::string &mountsText, const std::string &canonicalDevice)
{
    std::istringstream lines(mountsText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string mountPoint;
        if (!(fields >> device >> mountPoint))
            continue;
        device = unescape(device);
        if (device == canonicalDevice || (device.rfind("/dev/", 0) == 0 && canonical(device) == canonicalDevice))
            return unescape(mountPoint);
    }
    return {};
}

std::string mountPointOf(const std::string &device)
{
    std::ifstream file("/proc/self/mounts");
    std::stringstream text;
    text << file.rdbuf();
    return mountPointIn(text.str(), canonical(device));
}

} // namespace ombrel::linux_platform
