#pragma once

#include "platform/linux/cd/CdSource.h"

#include <string>
#include <vector>

namespace ombrel::linux_platform {

// A disc image opened for libcdio. Only regular files are opened, and never in a way that could block: a
// FIFO, socket or device in place of an image or of a file its cue sheet names is refused. A cue sheet is
// read by its FILE lines; a .bin without a sheet is read by what its first sectors hold (2048-byte ISO
// sectors, raw Mode 1 or Mode 2 sectors as vcdimager writes them, or else an audio track). libcdio is handed
// a sheet of our own in a private folder, whose files are the descriptors opened here.
class ImageFiles final
{
public:
    // Throws PlatformError when the image cannot be read safely.
    explicit ImageFiles(const CdSource &source);
    ~ImageFiles();
    ImageFiles(const ImageFiles &) = delete;
    ImageFiles &operator=(const ImageFiles &) = delete;

    // True for 2048-byte ISO sectors: path() is then an ISO 9660 image, else a cue sheet.
    bool isoLayout() const { return m_iso; }
    const std::string &path() const { return m_path; }
    // Removes the sheet handed to libcdio once libcdio has opened what it names, so that a reader killed
    // later leaves nothing behind.
    void dropSheet();

private:
    // Opens a regular file without blocking; throws for anything else.
    int openRegular(const std::string &path);
    void writeSheet(const std::string &text, int firstFd);
    void release();

    std::vector<int> m_fds;
    std::string m_folder;
    std::string m_path;
    bool m_iso = false;
};

// One FILE line of a cue sheet: the file it names (as written) and the rest of the line (its type).
struct CueFile
{
    std::string name;
    std::string type;
};

// The FILE lines of a cue sheet, in order.
std::vector<CueFile> cueFiles(const std::string &sheet);

// How a .bin without a cue sheet is laid out, judged by its first sectors.
enum class BinLayout
{
    Iso, // 2048-byte sectors
    Mode1, // raw 2352-byte Mode 1 sectors
    Mode2, // raw 2352-byte Mode 2 sectors
    Audio, // anything else in whole 2352-byte sectors
    Unknown
};
BinLayout binLayout(int fd);

} // namespace ombrel::linux_platform
