#pragma once

#include "platform/FileSystem.h"

namespace ombrel::linux_platform {

// Ombrel's folder under the XDG data home, and the files the logic looks at.
class LinuxFileSystem final : public FileSystem
{
public:
    // dataHome: the XDG data home, empty when no home can be found. executableLink: the link that names the
    // running program.
    explicit LinuxFileSystem(std::string dataHome, std::string executableLink = "/proc/self/exe");

    // <data home>/ombrel; empty without a home.
    std::string dataFolder() const override;
    // Makes the data folder and the folders that hold it, so that the first save has somewhere to go.
    void createDataFolder() const;
    // Regular files (or links to them) only, sorted by name without regard to case, so that the order (and
    // with it a stored character index) does not depend on how the file system hashes its entries.
    std::vector<std::string> listFiles(const std::string &folder, const std::string &extension) const override;
    bool exists(const std::string &path) const override;
    std::string programPath() const override;

private:
    std::string m_dataHome;
    std::string m_executableLink;
};

} // namespace ombrel::linux_platform
