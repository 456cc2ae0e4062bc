/*
 * Prepares a disc image for libcdio from descriptors opened and checked here. An ISO 9660 image is
 * handed over as is. Otherwise a cue sheet is written into a private temporary folder, with FILE
 * lines pointing at /proc/self/fd paths of the opened files. Every descriptor passes through
 * openRegular into m_fds, and release() closes them all and removes the folder, on destruction and
 * when the constructor throws.
 */
#include "platform/linux/cd/ImageFiles.h"

#include "helpers/AsciiText.h"
#include "platform/Types.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRawSector = 2352;
constexpr std::size_t kIsoSector = 2048;
// A cue sheet is a few lines; anything much larger is not one.
constexpr std::size_t kMaxSheet = std::size_t { 256 } * 1024;

// A /proc/self/fd path reopens the file already opened and checked here, not whatever the name
// points to when libcdio opens it.
std::string descriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// Reads exactly size bytes at offset, resuming after short reads and retrying after EINTR; false
// at end of file or on error.
bool readAt(int fd, unsigned char *data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// Reads in 4096-byte chunks and throws as soon as the text passes kMaxSheet, so at most one chunk
// beyond 262144 bytes is held.
std::string readAll(int fd)
{
    std::string text;
    std::array<char, 4096> buffer {};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
        if (text.size() > kMaxSheet)
            throw PlatformError("the cue sheet is too large");
    }
    return text;
}

// Only Mode1, Mode2 and Audio reach this, since the constructor handles Iso and Unknown before
// writing a sheet.
const char *sheetTrack(BinLayout layout)
{
    switch (layout) {
    case BinLayout::Mode1:
        return "MODE1/2352";
    case BinLayout::Mode2:
        return "MODE2/2352";
    default:
        return "AUDIO";
    }
}

} // namespace

std::vector<CueFile> cueFiles(const std::string &sheet)
{
    std::vector<CueFile> files;
    std::istringstream lines(sheet);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t at = line.find_first_not_of(" \t");
        // Only lines whose first word is FILE, in any case, followed by a space are taken.
        if (at == std::string::npos || asciiLower(line.substr(at, 5)) != "file ")
            continue;
        // at + 4 is the blank after the keyword, so this lands on the first character of the name.
        at = line.find_first_not_of(" \t", at + 4);
        if (at == std::string::npos)
            continue;
        CueFile file;
        std::size_t end = 0;
        if (line[at] == '"') {
            end = line.find('"', at + 1);
            if (end == std::string::npos)
                continue;
            file.name = line.substr(at + 1, end - at - 1);
            ++end;
        } else {
            // Unquoted: the name runs to the last word, which is the type.
            end = line.find_last_of(" \t");
            // With a single word after FILE, as in FILE disc.bin, the last blank comes before the
            // name, so end < at and the line is skipped.
            if (end == std::string::npos || end < at)
                continue;
            // For FILE my disc.bin BINARY the name is "my disc.bin" and the type BINARY.
            file.name = line.substr(at, end - at);
            file.name.erase(file.name.find_last_not_of(" \t") + 1);
        }
        const std::size_t type = line.find_first_not_of(" \t", end);
        // A quoted name with nothing after it, as in FILE "a.bin", gets the type BINARY.
        file.type = type == std::string::npos ? "BINARY" : line.substr(type);
        if (!file.name.empty())
            files.push_back(file);
    }
    return files;
}

BinLayout binLayout(int fd)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return BinLayout::Unknown;
    // The buffer holds a raw sector, so the 2048-byte read fits too. The ISO test looks for CD001
    // one byte into the block at offset 16 × 2048.
    std::array<unsigned char, kRawSector> sector {};
    // The volume descriptor lies in sector 16.
    if (readAt(fd, sector.data(), kIsoSector, static_cast<off_t>(16 * kIsoSector))
        && std::memcmp(sector.data() + 1, "CD001", 5) == 0)
        return BinLayout::Iso;
    // The raw test reads the block at 16 × 2352 and compares its first 12 bytes with this pattern;
    // byte 15 then picks Mode 1 or Mode 2.
    static const unsigned char sync[12] = { 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0 };
    if (readAt(fd, sector.data(), kRawSector, static_cast<off_t>(16 * kRawSector))
        && std::memcmp(sector.data(), sync, sizeof sync) == 0) {
        if (sector[15] == 1)
            return BinLayout::Mode1;
        if (sector[15] == 2)
            return BinLayout::Mode2;
    }
    // Otherwise a file whose size is a whole number of raw sectors, e.g. 2352 × 300 = 705600
    // bytes, is taken as audio; an empty file is Unknown.
    if (info.st_size > 0 && static_cast<std::size_t>(info.st_size) % kRawSector == 0)
        return BinLayout::Audio;
    return BinLayout::Unknown;
}

ImageFiles::ImageFiles(const CdSource &source)
{
    const fs::path image(source.path);
    const std::string extension = asciiLower(image.extension().string());
    try {
        if (source.kind == CdSource::Kind::IsoImage) {
            m_iso = true;
            m_path = descriptorPath(openRegular(source.path));
            return;
        }
        // A .bin with its sheet beside it is read through the sheet.
        std::string sheetPath = source.path;
        // A source that is neither an ISO image nor a .bin is read as a cue sheet itself. A .bin
        // falls back to its own sectors when no .cue lies beside it.
        if (extension == ".bin") {
            fs::path beside = image;
            beside.replace_extension(".cue");
            std::error_code error;
            sheetPath = fs::is_regular_file(beside, error) ? beside.string() : std::string();
        }
        if (sheetPath.empty()) {
            const int fd = openRegular(source.path);
            const BinLayout layout = binLayout(fd);
            if (layout == BinLayout::Unknown)
                throw PlatformError(source.path + " is not a disc image");
            if (layout == BinLayout::Iso) {
                m_iso = true;
                m_path = descriptorPath(fd);
                return;
            }
            // The generated sheet names the .bin by its descriptor path, with one track of the
            // detected type.
            writeSheet(std::string("FILE \"") + descriptorPath(fd) + "\" BINARY\n  TRACK 01 " + sheetTrack(layout)
                    + "\n    INDEX 01 00:00:00\n",
                fd);
            return;
        }
        const int sheetFd = openRegular(sheetPath);
        const std::string sheet = readAll(sheetFd);
        const std::vector<CueFile> files = cueFiles(sheet);
        if (files.empty())
            throw PlatformError(sheetPath + " names no file");
        // Our sheet keeps every line but the FILE lines, which name the descriptors opened here.
        std::ostringstream text;
        std::istringstream lines(sheet);
        std::string line;
        int first = -1;
        const fs::path folder = fs::path(sheetPath).parent_path();
        while (std::getline(lines, line)) {
            // Each line is parsed by the same function as the first pass, so exactly those FILE
            // lines are rewritten. A relative name is taken from the sheet's folder.
            const std::vector<CueFile> named = cueFiles(line);
            if (named.empty()) {
                text << line << '\n';
                continue;
            }
            const fs::path target = fs::path(named.front().name).is_absolute() ? fs::path(named.front().name)
                                                                               : folder / named.front().name;
            const int fd = openRegular(target.string());
            if (first < 0)
                first = fd;
            text << "FILE \"" << descriptorPath(fd) << "\" " << named.front().type << '\n';
        }
        writeSheet(text.str(), first);
    } catch (...) {
        // Closes every descriptor opened so far and removes any folder written, then rethrows.
        release();
        throw;
    }
}

ImageFiles::~ImageFiles()
{
    release();
}

void ImageFiles::dropSheet()
{
    if (m_folder.empty())
        return;
    std::error_code error;
    fs::remove_all(m_folder, error);
    m_folder.clear();
}

void ImageFiles::release()
{
    dropSheet();
    for (int fd : m_fds)
        ::close(fd);
    m_fds.clear();
}

int ImageFiles::openRegular(const std::string &path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw PlatformError("cannot open " + path + ": " + std::strerror(errno));
    struct stat info
    {
    };
    // Anything but a regular file is closed here; only accepted descriptors enter m_fds.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw PlatformError(path + " is not a regular file");
    }
    m_fds.push_back(fd);
    return fd;
}

void ImageFiles::writeSheet(const std::string &text, int firstFd)
{
    const char *tmp = std::getenv("TMPDIR");
    // TMPDIR is used when set and not empty, else /tmp; mkdtemp fills in the XXXXXX with a unique
    // suffix.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrel-disc-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw PlatformError("cannot make a folder for the cue sheet");
    // Recorded at once, so that release() removes the folder if a later step throws.
    m_folder = pattern;
    // libcdio also insists on a .bin named after the sheet.
    const std::string sheet = m_folder + "/disc.cue";
    const int fd = ::open(sheet.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw PlatformError("cannot write the cue sheet");
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    // A short write or a failed link throws; m_path is set only after both succeed.
    if (!written || ::symlink(descriptorPath(firstFd).c_str(), (m_folder + "/disc.bin").c_str()) != 0)
        throw PlatformError("cannot write the cue sheet");
    m_path = sheet;
}

} // namespace ombrel::linux_platform
