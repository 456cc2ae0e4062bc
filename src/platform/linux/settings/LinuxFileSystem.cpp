/*
 * Gives the logic Ombrel's data folder under the XDG data home, lists files in a folder by
 * extension, tests paths and finds the running program's own path. makeFileSystem builds the
 * object from the XDG data home and makes the folder at once, so a later save finds it in place.
 */
#include "platform/linux/settings/LinuxFileSystem.h"

#include "helpers/AsciiText.h"
#include "platform/Types.h"
#include "platform/linux/Factories.h"
#include "platform/linux/settings/XdgPaths.h"

#include <QCoreApplication>

#include <filesystem>

namespace ombrel::linux_platform {

namespace fs = std::filesystem;

LinuxFileSystem::LinuxFileSystem(std::string dataHome, std::string executableLink)
    : m_dataHome(std::move(dataHome))
    , m_executableLink(std::move(executableLink))
{
}

std::string LinuxFileSystem::dataFolder() const
{
    // Without a home there is no folder at all, rather than a relative "/ombrel" that would point
    // at the root.
    return m_dataHome.empty() ? std::string() : m_dataHome + "/ombrel";
}

void LinuxFileSystem::createDataFolder() const
{
    const std::string folder = dataFolder();
    if (folder.empty())
        return;
    std::error_code ignored;
    // A folder that cannot be made reads as empty and takes no writes; the caller needs no answer.
    fs::create_directories(folder, ignored);
}

// A missing folder gives an empty list, while a folder that exists but cannot be read throws
// PlatformError.
std::vector<std::string> LinuxFileSystem::listFiles(const std::string &folder, const std::string &extension) const
{
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::exists(folder, error))
        return names;
    fs::directory_iterator entries(folder, error);
    if (error)
        throw PlatformError("cannot read " + folder + ": " + error.message());
    // Matching is a case-blind comparison of the name's tail: with extension ".ACS", "Genie.acs"
    // matches and "acs" alone does not. An empty extension lets every regular file through.
    const std::string wanted = asciiLower(extension);
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        std::error_code ignored;
        // is_regular_file follows links, so a link to a regular file is listed too; its own errors
        // only skip that entry.
        if (name.size() < wanted.size() || !fs::is_regular_file(entries->path(), ignored))
            continue;
        if (asciiLower(name.substr(name.size() - wanted.size())) == wanted)
            names.push_back(name);
    }
    // An error while stepping ends the loop, so a listing that broke off partway throws instead of
    // returning a partial list.
    if (error)
        throw PlatformError("cannot read " + folder + ": " + error.message());
    return names;
}

bool LinuxFileSystem::exists(const std::string &path) const
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::string LinuxFileSystem::programPath() const
{
    std::error_code error;
    // The link's target is used only when it reads as an absolute path; otherwise Qt's idea of the
    // program path is used.
    const fs::path target = fs::read_symlink(m_executableLink, error);
    if (!error && target.is_absolute())
        return target.string();
    return QCoreApplication::applicationFilePath().toStdString();
}

std::unique_ptr<FileSystem> makeFileSystem()
{
    // XDG_DATA_HOME when it is absolute, else ~/.local/share.
    auto files = std::make_unique<LinuxFileSystem>(xdgFolder("XDG_DATA_HOME", ".local/share"));
    files->createDataFolder();
    return files;
}

} // namespace ombrel::linux_platform
