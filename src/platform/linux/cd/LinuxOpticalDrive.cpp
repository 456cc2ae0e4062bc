#include "platform/linux/cd/LinuxOpticalDrive.h"

#include "platform/Types.h"
#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/cd/MountTable.h"

#include <QMetaObject>
#include <QPointer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

// Moves a drive's tray; false when it did not move. Without O_NONBLOCK the open itself would wait for a
// disc, or close the tray.
bool moveTray(const std::string &device, bool open)
{
    const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool moved = ::ioctl(fd, open ? CDROMEJECT : CDROMCLOSETRAY, 0) == 0;
    const int error = errno;
    ::close(fd);
    if (!moved)
        qCDebug(lcCd) << "the tray of" << device.c_str() << "did not move:" << std::strerror(error);
    return moved;
}

} // namespace

LinuxOpticalDrive::LinuxOpticalDrive(std::optional<CdSource> source, const DriveSettings &settings)
    : m_source(std::move(source))
    , m_opener(std::make_unique<DiscOpener>(settings.udisksBus))
{
    if (!m_source)
        return;
    const CdSource cd = *m_source;
    auto identity = std::make_shared<DiscIdentity>();
    auto survey = settings.survey ? settings.survey : surveyDisc;
    DiscOpener *opener = m_opener.get();
    DriveWatch::Access access {
        [cd, identity] { return (*identity)(cd); },
        [cd, survey] { return survey(cd); },
        [cd](bool open) { return cd.kind == CdSource::Kind::Device && moveTray(cd.path, open); },
        // Told before anyone can read the new state, so that an image attached for it is never taken for
        // one of the disc before. The opener outlives the watch's thread.
        [opener](const DiscState &state) {
            QMetaObject::invokeMethod(opener, [opener, disc = state.insertion] { opener->discIs(disc); });
        },
    };
    m_watch = std::make_unique<DriveWatch>(std::move(access), settings.period);
}

LinuxOpticalDrive::~LinuxOpticalDrive()
{
    // The thread goes first: its door answers are sent to the opener.
    m_watch.reset();
}

std::string LinuxOpticalDrive::firstDrive()
{
    if (!m_source)
        return {};
    qCDebug(lcCd) << "supervising" << m_source->path.c_str() << "as" << m_source->name.c_str();
    return m_source->name;
}

DiscState LinuxOpticalDrive::latest() const
{
    return m_watch ? m_watch->latest() : DiscState {};
}

int LinuxOpticalDrive::surveys() const
{
    return m_watch ? m_watch->surveys() : 0;
}

DiscState LinuxOpticalDrive::readable() const
{
    if (!m_watch)
        throw PlatformError("no optical drive");
    DiscState state = m_watch->latest();
    switch (state.presence) {
    case DiscState::Presence::Unknown:
        throw PlatformError("the drive has not answered yet");
    case DiscState::Presence::None:
        throw PlatformError(state.problem.empty() ? "no disc" : state.problem);
    default:
        return state;
    }
}

DiscProbe LinuxOpticalDrive::probe(const std::string &)
{
    return readable().presence == DiscState::Presence::Readable ? DiscProbe::Readable : DiscProbe::Empty;
}

std::vector<std::string> LinuxOpticalDrive::listVideoFiles(const std::string &)
{
    return readable().videoFiles;
}

void LinuxOpticalDrive::openDisc(const std::string &)
{
    const DiscState state = readable();
    m_opener->show(openingFor(*m_source, state), state.insertion);
}

void LinuxOpticalDrive::setDoor(const std::string &, bool open)
{
    if (!m_watch || m_source->kind != CdSource::Kind::Device) {
        qCDebug(lcCd) << "no tray to move";
        return;
    }
    const std::string device = m_source->path;
    QPointer<DiscOpener> opener(m_opener.get());
    DriveWatch *watch = m_watch.get();
    m_watch->requestDoor(open, [open, device, opener, watch](bool moved) {
        // A mounted disc keeps the tray shut: let the desktop unmount it, then try once more.
        if (moved || !open || mountPointOf(device).empty())
            return;
        QMetaObject::invokeMethod(opener, [opener, device, watch] {
            if (opener)
                opener->unmount(device, [watch](bool unmounted) {
                    if (unmounted)
                        watch->requestDoor(true);
                });
        });
    });
}

} // namespace ombrel::linux_platform
