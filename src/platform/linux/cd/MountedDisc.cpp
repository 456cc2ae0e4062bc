#include "platform/linux/cd/MountedDisc.h"

#include "helpers/AsciiText.h"
#include "platform/Types.h"

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace fs = std::filesystem;

DiscProbe probeFolder(const std::string &root)
{
    std::error_code error;
    const fs::directory_iterator entries(root, error);
    if (error)
        throw PlatformError("cannot list " + root);
    return entries == fs::directory_iterator() ? DiscProbe::Empty : DiscProbe::Readable;
}

std::vector<std::string> videoFilesIn(const std::string &root)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator folders(root, error);
    if (error)
        throw PlatformError("cannot list " + root);
    for (const fs::directory_entry &folder : folders) {
        // An entry whose kind cannot be read counts as no folder. Only the first folder named
        // mpegav, in any case, is listed, since the break ends the search.
        if (!folder.is_directory(error) || asciiLower(folder.path().filename().string()) != "mpegav")
            continue;
        fs::directory_iterator files(folder.path(), error);
        if (error)
            throw PlatformError("cannot list " + folder.path().string());
        for (const fs::directory_entry &file : files) {
            if (file.is_regular_file(error) && asciiLower(file.path().extension().string()) == ".dat")
                names.push_back(file.path().filename().string());
        }
        break;
    }
    return names;
}

void requireDiscStatus(int driveStatus)
{
    switch (driveStatus) {
    case CDS_DISC_OK:
        return;
    case CDS_NO_DISC:
        throw PlatformError("no disc");
    case CDS_TRAY_OPEN:
        throw PlatformError("tray open");
    case CDS_DRIVE_NOT_READY:
        throw PlatformError("drive not ready");
    default:
        throw PlatformError("drive status unknown");
    }
}

void requireDiscInDrive(const std::string &device)
{
    // O_CLOEXEC keeps the descriptor out of programs started through exec.
    const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw PlatformError("cannot open " + device);
    struct stat info
    {
    };
    // The ioctl is asked only of a block device, so a plain file is refused.
    if (::fstat(fd, &info) != 0 || !S_ISBLK(info.st_mode)) {
        ::close(fd);
        throw PlatformError(device + " is not a drive");
    }
    // The descriptor is closed before the status is judged, since judging it may throw; a failed
    // ioctl returns -1, which falls to "drive status unknown".
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    ::close(fd);
    requireDiscStatus(status);
}

} // namespace ombrel::linux_platform
