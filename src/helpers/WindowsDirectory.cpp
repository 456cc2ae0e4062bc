/*
 * Trims trailing separators from the data folder, keeping a lone "/" intact, and gives "unknown"
 * when it is empty.
 */
#include "helpers/WindowsDirectory.h"

namespace ombrel {

std::string WindowsDirectory(const FileSystem &files)
{
    std::string folder = files.dataFolder();
    while (folder.size() > 1 && folder.back() == kPathSeparator)
        folder.pop_back();
    return folder.empty() ? std::string("unknown") : folder;
}

} // namespace ombrel
