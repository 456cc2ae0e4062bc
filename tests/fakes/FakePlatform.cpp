/*
 * Builds the fakes in a fresh temporary folder and points each fake's journal at one shared
 * journal, so entries from all fakes keep a single order. It also reads the profile file back by
 * section and key.
 */
#include "FakePlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ombrel::test {

FakePlatform::FakePlatform()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrel-test-XXXXXX").string();
    // mkdtemp creates the folder and fills in the XXXXXX in place.
    if (mkdtemp(pattern.data()))
        tempFolder = pattern;
    files.dataDir = tempFolder + "/ombrel";
    clock.set(2026, 12, 12, 10, 0, 0);
    for (auto *fake : { &agent.journal, &window.journal, &about.journal, &icon.journal, &dialogs.journal,
             &desktop.journal, &system.journal, &autostart.journal, &drive.journal, &processes.journal })
        *fake = &journal;
    ticks.journal = &journal;
    events.journal = &journal;
    notice.journal = &journal;
    service.journal = &journal;
    lifecycle.journal = &journal;
    disk.journal = &journal;
}

FakePlatform::~FakePlatform()
{
    std::error_code ignored;
    // The error_code keeps remove_all from throwing in a destructor, and an empty tempFolder
    // removes nothing.
    if (!tempFolder.empty())
        std::filesystem::remove_all(tempFolder, ignored);
}

void FakePlatform::emptyProfile() const
{
    std::ofstream(profilePath(), std::ios::trunc).flush();
}

std::optional<std::string> FakePlatform::profileValue(const std::string &section, const std::string &key) const
{
    std::ifstream file(profilePath());
    std::string line;
    bool inSection = false;
    while (std::getline(file, line)) {
        // Drops the carriage return of CRLF lines, so values come back without it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        // rfind at position 0 tests for the "key=" prefix. The first match in the section wins,
        // and lines before any header belong to no section.
        if (inSection && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return std::nullopt;
}

} // namespace ombrel::test
