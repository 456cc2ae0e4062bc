/*
 * Tells discs apart cheaply and reads a disc once. For an image, DiscIdentity builds its text from
 * the file's metadata. For a drive, it counts the media changes the drive reports, kept in
 * m_changes across calls. surveyDisc reads through the desktop's mount when the drive has one,
 * else through DiscReader, and turns any exception into Presence::None with the message in
 * problem.
 */
#include "platform/linux/cd/DiscSurvey.h"

#include "platform/Types.h"
#include "platform/linux/cd/DiscReader.h"
#include "platform/linux/cd/MountTable.h"
#include "platform/linux/cd/MountedDisc.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::linux_platform {

std::optional<std::string> DiscIdentity::operator()(const CdSource &source)
{
    if (source.kind != CdSource::Kind::Device) {
        // Looked at without opening: another file, or the same one rewritten, is another disc.
        struct stat info
        {
        };
        if (::stat(source.path.c_str(), &info) != 0)
            return std::nullopt;
        // Any change in type, file, size or modification time gives another text, so the watch
        // reads the image again.
        return std::to_string(info.st_mode) + ":" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino)
            + ":" + std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "."
            + std::to_string(info.st_mtim.tv_nsec);
    }
    // Without O_NONBLOCK the open would wait for a disc, or close an open tray.
    const int fd = ::open(source.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISBLK(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    // The media-changed query is made only while a disc is in. The text stays the same between
    // changes: "disc 0" until the drive first reports a change, then "disc 1".
    const bool changed = status == CDS_DISC_OK && ::ioctl(fd, CDROM_MEDIA_CHANGED, CDSL_CURRENT) == 1;
    ::close(fd);
    if (status != CDS_DISC_OK)
        return std::nullopt;
    if (changed)
        ++m_changes;
    return "disc " + std::to_string(m_changes);
}

DiscState surveyDisc(const CdSource &source)
{
    DiscState state;
    try {
        const std::string mounted = source.kind == CdSource::Kind::Device ? mountPointOf(source.path) : std::string();
        if (!mounted.empty()) {
            // Through the desktop's mount; names keep the spelling the mount shows.
            state.presence = probeFolder(mounted) == DiscProbe::Readable ? DiscState::Presence::Readable
                                                                         : DiscState::Presence::Empty;
            state.videoFiles = videoFilesIn(mounted);
            return state;
        }
        DiscReader disc(source);
        state.isoLayout = disc.isoLayout();
        if (disc.hasAudioTracks()) {
            state.presence = DiscState::Presence::Readable;
            // An audio disc has no file system, a mixed one may.
            try {
                state.videoFiles = disc.videoFiles();
            } catch (const PlatformError &) {
                // A disc with audio tracks counts as readable even when its file system cannot be
                // read; that failure only marks it audio-only.
                state.audioOnly = true;
            }
            return state;
        }
        state.presence = disc.rootNames().empty() ? DiscState::Presence::Empty : DiscState::Presence::Readable;
        state.videoFiles = disc.videoFiles();
    } catch (const std::exception &error) {
        // Resetting drops fields set before the throw, such as isoLayout, so a failed survey
        // carries only presence and problem.
        state = DiscState {};
        state.presence = DiscState::Presence::None;
        state.problem = error.what();
    }
    return state;
}

} // namespace ombrel::linux_platform
