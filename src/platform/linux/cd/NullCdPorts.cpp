/*
 * Builds the drive and process ports for a computer with no optical drive and no player: no drive
 * is found, asking about a disc throws PlatformError, the door is ignored, and no player starts.
 */
#include "platform/linux/Factories.h"

namespace ombrel::linux_platform {

namespace {

// Stand-ins until the real drive layer is built: a computer without an optical drive.
class NullOpticalDrive final : public OpticalDrive {
public:
    std::string firstDrive() override { return {}; }
    DiscProbe probe(const std::string &) override { throw PlatformError("no drive"); }
    std::vector<std::string> listVideoFiles(const std::string &) override { throw PlatformError("no drive"); }
    void setDoor(const std::string &, bool) override {}
};

class NullProcesses final : public Processes {
public:
    bool playerFound() override { return false; }
    // Handle 0 means nothing was started, the same answer LinuxProcesses gives when it cannot
    // play.
    ProcessHandle launchPlayer(const std::string &, const std::string &) override { return 0; }
    bool isRunning(ProcessHandle) override { return false; }
};

} // namespace

std::unique_ptr<OpticalDrive> makeOpticalDrive()
{
    return std::make_unique<NullOpticalDrive>();
}

std::unique_ptr<Processes> makeProcesses()
{
    return std::make_unique<NullProcesses>();
}

} // namespace ombrel::linux_platform
