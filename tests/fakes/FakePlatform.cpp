#include "FakePlatform.h"

#include <cstdlib>
#include <filesystem>

namespace ombrel::test {

FakePlatform::FakePlatform()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        tempFolder = pattern;
    files.windowsDir = tempFolder + "/ombrel";
    clock.set(2026, 12, 12, 10, 0, 0);
    for (auto *fake : { &agent.journal, &window.journal, &about.journal, &tray.journal, &dialogs.journal,
             &desktop.journal, &system.journal, &startup.journal, &drive.journal, &processes.journal, &log.journal })
        *fake = &journal;
    timer.journal = &journal;
    events.journal = &journal;
    notice.journal = &journal;
}

FakePlatform::~FakePlatform()
{
    std::error_code ignored;
    if (!tempFolder.empty())
        std::filesystem::remove_all(tempFolder, ignored);
}

} // namespace ombrel::test
