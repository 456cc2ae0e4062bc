#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace ombrel {

// The program's data folder (settings file, characters) without a trailing separator, or "unknown".
std::string WindowsDirectory(const FileSystem &files);

} // namespace ombrel
