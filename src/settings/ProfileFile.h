#pragma once

#include <optional>
#include <string>

// The profile file on disk, through the C++ standard library only.
namespace ombrel::profile {

// The whole file; nothing when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::string &path);

// Sets key in section to value in the file at path, creating the file (and its folder, one level) when
// missing. The new content is written to a temporary file beside the old one and renamed over it, so the
// file holds either the old or the new content whatever happens meanwhile. A write that would change
// nothing leaves the file alone, and one that cannot be carried out (read-only file, full disk, missing
// folder) changes nothing. True when the file holds the value afterwards.
bool WriteValue(const std::string &path, const std::string &section, const std::string &key, const std::string &value);

} // namespace ombrel::profile
