#pragma once

#include "platform/linux/cd/CdSource.h"
#include "platform/linux/cd/ImageFiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// libcdio's own names, declared ahead of its headers so that they stay out of every includer.
typedef struct _CdIo CdIo_t;
typedef struct _iso9660_s iso9660_t;

namespace ombrel::linux_platform {

// Reads a disc's ISO 9660 file system through libcdio: from a drive or a BIN/CUE image (Mode 2 sectors
// included), or from an .iso image. Every failure throws PlatformError.
class DiscReader final
{
public:
    // Opens the source; a drive must hold a disc and have its tray closed (a blocking open would close it).
    explicit DiscReader(const CdSource &source);
    ~DiscReader();
    DiscReader(const DiscReader &) = delete;
    DiscReader &operator=(const DiscReader &) = delete;

    // True when the disc has audio tracks, which make it readable without a file system.
    bool hasAudioTracks() const;
    // True when the disc is read in 2048-byte sectors, as a loop device can present it.
    bool isoLayout() const { return m_iso != nullptr; }
    // The names in the root folder, without "." and "..".
    std::vector<std::string> rootNames();
    // The names of the files MPEGAV/*.DAT, matched without regard to case, in directory order.
    std::vector<std::string> videoFiles();
    // Writes the data of the file MPEGAV/name to the descriptor: 2324 bytes of each Form 2 sector, or the
    // file's bytes when it is an ordinary file. Stops quietly when the reader of fd goes away.
    void copyVideoFile(const std::string &name, int fd);

private:
    struct Entry
    {
        std::string name; // without ";1" and a trailing "."
        bool folder = false;
        bool form2 = false;
        std::int32_t lsn = 0;
        std::uint32_t size = 0;
        std::uint32_t sectors = 0;
    };
    std::vector<Entry> readFolder(const std::string &path);
    // The MPEGAV folder's path on the disc, empty when there is none.
    std::string videoFolder();

    std::unique_ptr<ImageFiles> m_image;
    CdIo_t *m_cdio = nullptr;
    iso9660_t *m_iso = nullptr;
};

} // namespace ombrel::linux_platform
