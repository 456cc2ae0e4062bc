#pragma once

#include <string>

namespace ombrel::linux_platform {

// Where device is mounted according to a mount table in the form of /proc/self/mounts (octal escapes
// such as "\040" for a blank decoded); empty when it is not mounted. canonicalDevice is the device
// with its links resolved, compared against the table's resolved device fields.
std::string mountPointIn(const std::string &mountsText, const std::string &canonicalDevice);

// Where device is mounted now, empty when it is not.
std::string mountPointOf(const std::string &device);

} // namespace ombrel::linux_platform
