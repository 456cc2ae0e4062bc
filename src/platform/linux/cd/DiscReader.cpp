/*
 * Reads a Video CD's ISO 9660 file system through libcdio, from a drive or from an image. The
 * constructor opens a device handle, a cue/bin handle or an ISO image handle; once it returns,
 * exactly one of m_cdio and m_iso is set. readFolder lists a folder through whichever handle is
 * open. videoFolder, videoFiles and copyVideoFile build on it to find MPEGAV and stream one .DAT
 * file, sector by sector, into a descriptor.
 */
#include "platform/linux/cd/DiscReader.h"

#include "helpers/AsciiText.h"
#include "platform/Types.h"
#include "platform/linux/cd/MountedDisc.h"

#include <algorithm>
#include <array>
#include <cdio/bytesex.h>
#include <cdio/cdio.h>
#include <cdio/iso9660.h>
#include <cdio/logging.h>
#include <cdio/xa.h>
#include <cerrno>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

// libcdio reports every unreadable sector on stderr; a missing disc is an ordinary answer here.
void quietLog(cdio_log_level_t, const char *) { }

// Drops the ISO 9660 version suffix and then a trailing dot, e.g. "AVSEQ01.DAT;1" becomes
// "AVSEQ01.DAT" and "MPEGAV.;1" becomes "MPEGAV"; a lone "." is kept.
std::string plainName(const char *isoName)
{
    std::string name(isoName);
    const std::string::size_type version = name.find(';');
    if (version != std::string::npos)
        name.erase(version);
    if (name.size() > 1 && name.back() == '.')
        name.pop_back();
    return name;
}

// Writes all of data; false when the reader has gone away.
bool writeAll(int fd, const unsigned char *data, std::size_t size)
{
    while (size > 0) {
        // A partial write advances data and writes the rest. EINTR retries; any other error, such
        // as a closed pipe, returns false.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

DiscReader::DiscReader(const CdSource &source)
{
    // The handler is libcdio's process-wide one, so it silences every later libcdio message, not
    // just this reader's.
    cdio_log_set_handler(quietLog);
    if (source.kind == CdSource::Kind::Device) {
        requireDiscInDrive(source.path);
        m_cdio = cdio_open(source.path.c_str(), DRIVER_DEVICE);
        if (!m_cdio)
            throw PlatformError("cannot read " + source.path);
        return;
    }
    m_image = std::make_unique<ImageFiles>(source);
    if (m_image->isoLayout()) {
        m_iso = iso9660_open(m_image->path().c_str());
        if (!m_iso)
            throw PlatformError("cannot read the image " + source.path);
        return;
    }
    m_cdio = cdio_open(m_image->path().c_str(), DRIVER_BINCUE);
    if (!m_cdio)
        throw PlatformError("cannot read the image " + source.path);
    // libcdio opens its files at the first read; after that the sheet's folder can go.
    std::array<unsigned char, CDIO_CD_FRAMESIZE_RAW> sector {};
    if (cdio_read_audio_sector(m_cdio, sector.data(), 0) == DRIVER_OP_SUCCESS)
        m_image->dropSheet();
}

DiscReader::~DiscReader()
{
    if (m_cdio)
        cdio_destroy(m_cdio);
    if (m_iso)
        iso9660_close(m_iso);
}

bool DiscReader::hasAudioTracks() const
{
    // An ISO image, opened through m_iso only, has no track table and never counts as having
    // audio.
    if (!m_cdio)
        return false;
    const track_t first = cdio_get_first_track_num(m_cdio);
    const track_t count = cdio_get_num_tracks(m_cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return false;
    // Tracks run from first for count tracks, e.g. first 1 and count 3 checks tracks 1, 2 and 3.
    for (track_t track = first; track < first + count; ++track) {
        if (cdio_get_track_format(m_cdio, track) == TRACK_FORMAT_AUDIO)
            return true;
    }
    return false;
}

std::vector<DiscReader::Entry> DiscReader::readFolder(const std::string &path)
{
    // A drive or cue/bin handle is listed with iso9660_fs_readdir; an ISO image is listed with
    // iso9660_ifs_readdir.
    CdioList_t *list = m_cdio ? iso9660_fs_readdir(m_cdio, path.c_str()) : iso9660_ifs_readdir(m_iso, path.c_str());
    if (!list)
        throw PlatformError("cannot list " + path + " on the disc");
    std::vector<Entry> entries;
    for (CdioListNode_t *node = _cdio_list_begin(list); node; node = _cdio_list_node_next(node)) {
        const auto *stat = static_cast<const iso9660_stat_t *>(_cdio_list_node_data(node));
        const std::string name = plainName(stat->filename);
        if (name == "." || name == "..")
            continue;
        Entry entry;
        entry.name = name;
        entry.folder = stat->type == iso9660_stat_t::_STAT_DIR;
        // form2 is set only for entries with XA attributes whose Mode 2 Form 2 bit is on;
        // copyVideoFile then reads their raw sectors.
        entry.form2 = stat->b_xa && (uint16_from_be(stat->xa.attributes) & XA_ATTR_MODE2FORM2);
        entry.lsn = stat->lsn;
        entry.size = stat->size;
        entry.sectors = stat->secsize;
        entries.push_back(entry);
    }
    // Each node's stat record is freed with the list, after every field needed has been copied
    // into its Entry.
    _cdio_list_free(list, true, reinterpret_cast<CdioDataFree_t>(iso9660_stat_free));
    return entries;
}

std::vector<std::string> DiscReader::rootNames()
{
    std::vector<std::string> names;
    for (const Entry &entry : readFolder("/"))
        names.push_back(entry.name);
    return names;
}

std::string DiscReader::videoFolder()
{
    for (const Entry &entry : readFolder("/")) {
        // Matched without regard to case, but returned in the disc's own spelling so later
        // listings find it.
        if (entry.folder && asciiLower(entry.name) == "mpegav")
            return "/" + entry.name;
    }
    return {};
}

std::vector<std::string> DiscReader::videoFiles()
{
    std::vector<std::string> names;
    const std::string folder = videoFolder();
    if (folder.empty())
        return names;
    for (const Entry &entry : readFolder(folder)) {
        const std::string name = asciiLower(entry.name);
        // A name must be longer than ".dat" alone and end in it, in any case.
        if (!entry.folder && name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0)
            names.push_back(entry.name);
    }
    return names;
}

void DiscReader::copyVideoFile(const std::string &name, int fd)
{
    const std::string folder = videoFolder();
    if (folder.empty())
        throw PlatformError("no MPEGAV folder on the disc");
    const std::vector<Entry> entries = readFolder(folder);
    const auto found = std::find_if(entries.begin(), entries.end(),
        [&](const Entry &e) { return !e.folder && asciiLower(e.name) == asciiLower(name); });
    if (found == entries.end())
        throw PlatformError("no file " + name + " on the disc");

    std::array<unsigned char, CDIO_CD_FRAMESIZE_RAW> sector {};
    // left trims the last form-1 sector to the file size, e.g. 5000 bytes over 3 sectors writes
    // 2048, 2048 and 904.
    std::uint32_t left = found->size;
    for (std::uint32_t i = 0; i < found->sectors; ++i) {
        const lsn_t lsn = found->lsn + static_cast<lsn_t>(i);
        std::size_t bytes = 0;
        std::size_t offset = 0;
        // Form-2 entries in an ISO image, which has no m_cdio, are read as ordinary 2048-byte
        // blocks instead.
        if (found->form2 && m_cdio) {
            // The sector comes with its 8-byte subheader ahead of the 2324 data bytes.
            if (cdio_read_mode2_sector(m_cdio, sector.data(), lsn, true) != DRIVER_OP_SUCCESS)
                throw PlatformError("cannot read sector " + std::to_string(lsn));
            offset = CDIO_CD_SUBHEADER_SIZE;
            // Each form-2 sector is written whole, 2324 bytes after its subheader, and left is not
            // consulted.
            bytes = M2F2_SECTOR_SIZE;
        } else {
            const bool read = m_cdio
                ? cdio_read_data_sectors(m_cdio, sector.data(), lsn, ISO_BLOCKSIZE, 1) == DRIVER_OP_SUCCESS
                : iso9660_iso_seek_read(m_iso, sector.data(), lsn, 1) == ISO_BLOCKSIZE;
            if (!read)
                throw PlatformError("cannot read sector " + std::to_string(lsn));
            bytes = std::min<std::uint32_t>(left, ISO_BLOCKSIZE);
            left -= static_cast<std::uint32_t>(bytes);
        }
        // A reader that has gone away ends the copy quietly, without an error.
        if (!writeAll(fd, sector.data() + offset, bytes))
            return;
    }
}

} // namespace ombrel::linux_platform
