#pragma once

#include <string>
#include <vector>

namespace ombrel {

// The parts of the file system the logic looks at.
class FileSystem
{
public:
    virtual ~FileSystem() = default;
    // The program's data folder, without a trailing separator; empty when it cannot be found.
    virtual std::string dataFolder() const = 0;
    // Names (without folder) of the files in folder whose names end in extension, compared without
    // regard to case, in the order the system lists them. Throws PlatformError when the folder cannot be read.
    virtual std::vector<std::string> listFiles(const std::string &folder, const std::string &extension) const = 0;
    virtual bool exists(const std::string &path) const = 0;
    // The full path of the running program's executable.
    virtual std::string programPath() const = 0;
};

// The folder separator of the paths above.
inline constexpr char kPathSeparator = '/';

} // namespace ombrel
