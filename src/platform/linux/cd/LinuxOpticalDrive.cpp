#include "platform/linux/cd/LinuxOpticalDrive.h"

#include "platform/Types.h"
#include "platform/linux/LinuxLog.h"
#include "platform/linux/cd/DiscReader.h"
#include "platform/linux/cd/MountTable.h"
#include "platform/linux/cd/MountedDisc.h"

#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

// Asks the desktop's disk service to mount or unmount the drive's disc; false when it is not installed.
// Bounded, because the tick waits for it.
bool runUdisks(const QString &verb, const std::string &device)
{
    const QString udisksctl = QStandardPaths::findExecutable(QStringLiteral("udisksctl"));
    if (udisksctl.isEmpty())
        return false;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(udisksctl,
        { verb, QStringLiteral("--no-user-interaction"), QStringLiteral("-b"), QString::fromStdString(device) });
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
    }
    return true;
}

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
    requireDiscInDrive(cd.path);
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
    if (!mounted.empty())
        return probeFolder(mounted);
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
    return videoFilesIn(mounted);
}

std::string LinuxOpticalDrive::rootFolder(const std::string &)
{
    std::string mounted = mountPoint();
    // A disc seen before the desktop mounted it is mounted the way the desktop would.
    if (mounted.empty() && source().kind == CdSource::Kind::Device && runUdisks(QStringLiteral("mount"), source().path))
        mounted = mountPoint();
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
    // Without O_NONBLOCK the open itself would wait for a disc, or close the tray.
    auto move = [&] {
        const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool moved = ::ioctl(fd, open ? CDROMEJECT : CDROMCLOSETRAY, 0) == 0;
        const int error = errno;
        ::close(fd);
        errno = error;
        return moved;
    };
    if (move())
        return;
    int error = errno;
    // A mounted disc keeps the tray shut: let the desktop unmount it, then try once more.
    if (open && !mountPoint().empty() && runUdisks(QStringLiteral("unmount"), device)) {
        if (move())
            return;
        error = errno;
    }
    qCDebug(lcCd) << "the tray of" << device.c_str() << "did not move:" << std::strerror(error);
}

} // namespace ombrel::linux_platform
