#include "platform/linux/cd/LinuxOpticalDrive.h"

#include "platform/Types.h"
#include "platform/linux/LinuxLog.h"
#include "platform/linux/cd/DiscReader.h"
#include "platform/linux/cd/MountTable.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A descriptor on a drive that neither waits for a disc nor closes an open tray.
class DriveHandle final
{
public:
    explicit DriveHandle(const std::string &device)
        : m_fd(::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~DriveHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DriveHandle(const DriveHandle &) = delete;
    DriveHandle &operator=(const DriveHandle &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

LinuxOpticalDrive::LinuxOpticalDrive(std::optional<CdSource> source)
    : m_source(std::move(source))
{
}

const CdSource &LinuxOpticalDrive::source() const
{
    if (!m_source)
        throw PlatformError("no optical drive");
    return *m_source;
}

std::string LinuxOpticalDrive::firstDrive()
{
    if (!m_source)
        return {};
    qCDebug(lcCd) << "supervising" << m_source->path.c_str() << "as" << m_source->name.c_str();
    return m_source->name;
}

void LinuxOpticalDrive::requireDisc() const
{
    const CdSource &cd = source();
    if (cd.kind != CdSource::Kind::Device) {
        if (!std::filesystem::is_regular_file(cd.path))
            throw PlatformError("no image at " + cd.path);
        return;
    }
    const DriveHandle drive(cd.path);
    if (drive.fd() < 0)
        throw PlatformError("cannot open " + cd.path);
    switch (::ioctl(drive.fd(), CDROM_DRIVE_STATUS, CDSL_CURRENT)) {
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

std::string LinuxOpticalDrive::mountPoint() const
{
    const CdSource &cd = source();
    return cd.kind == CdSource::Kind::Device ? mountPointOf(cd.path) : std::string();
}

DiscProbe LinuxOpticalDrive::probe(const std::string &)
{
    requireDisc();
    const std::string mounted = mountPoint();
    if (!mounted.empty()) {
        std::error_code error;
        const std::filesystem::directory_iterator root(mounted, error);
        if (error)
            throw PlatformError("cannot list " + mounted);
        return root == std::filesystem::directory_iterator() ? DiscProbe::Empty : DiscProbe::Readable;
    }
    DiscReader disc(source());
    if (disc.hasAudioTracks())
        return DiscProbe::Readable;
    return disc.rootNames().empty() ? DiscProbe::Empty : DiscProbe::Readable;
}

std::vector<std::string> LinuxOpticalDrive::listVideoFiles(const std::string &)
{
    requireDisc();
    const std::string mounted = mountPoint();
    if (mounted.empty()) {
        DiscReader disc(source());
        if (!disc.hasAudioTracks())
            return disc.videoFiles();
        // An audio disc has no file system, a mixed one may.
        try {
            return disc.videoFiles();
        } catch (const PlatformError &) {
            return {};
        }
    }
    // Through the desktop's mount; names keep the spelling the mount shows.
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry &folder : fs::directory_iterator(mounted, error)) {
        if (!folder.is_directory(error) || lower(folder.path().filename().string()) != "mpegav")
            continue;
        for (const fs::directory_entry &file : fs::directory_iterator(folder.path(), error)) {
            const std::string name = file.path().filename().string();
            if (file.is_regular_file(error) && lower(file.path().extension().string()) == ".dat")
                names.push_back(name);
        }
        break;
    }
    if (error)
        throw PlatformError("cannot list the disc at " + mounted);
    return names;
}

std::string LinuxOpticalDrive::rootFolder(const std::string &)
{
    const std::string mounted = mountPoint();
    if (mounted.empty())
        throw PlatformError("the disc is not mounted");
    return mounted;
}

void LinuxOpticalDrive::setDoor(const std::string &, bool open)
{
    if (!m_source || m_source->kind != CdSource::Kind::Device) {
        qCDebug(lcCd) << "no tray to move";
        return;
    }
    const std::string &device = m_source->path;
    auto move = [&] {
        const DriveHandle drive(device);
        return drive.fd() >= 0 && ::ioctl(drive.fd(), open ? CDROMEJECT : CDROMCLOSETRAY, 0) == 0;
    };
    if (move())
        return;
    // A mounted disc keeps the tray shut: let the desktop unmount it, then try once more.
    const QString udisksctl = QStandardPaths::findExecutable(QStringLiteral("udisksctl"));
    if (open && !mountPoint().empty() && !udisksctl.isEmpty()) {
        QProcess::execute(udisksctl,
            { QStringLiteral("unmount"), QStringLiteral("--no-user-interaction"), QStringLiteral("-b"),
                QString::fromStdString(device) });
        if (move())
            return;
    }
    qCDebug(lcCd) << "the tray of" << device.c_str() << "did not move:" << std::strerror(errno);
}

} // namespace ombrel::linux_platform
