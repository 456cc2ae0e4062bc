#pragma once

#include "platform/DurableFiles.h"
#include "settings/ProfileText.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The profile file on disk, through the C++ standard library only.
namespace ombrel::profile {

// The last content read or written, with what the file looked like then. A read serves it again while the
// same file (not one renamed into its place) is there with the same size and time, so that a large file is
// not read afresh for every value. A file changed so recently that a later change could keep its time is
// always read afresh.
struct FileCache
{
    std::string path;
    FileIdentity identity;
    bool trusted = false;
    std::string content;
    SectionIndex sections;
};

// How the file at path can be read.
enum class FileState
{
    Missing, // nothing there, or a link to nothing
    Readable, // a regular file that can be read
    Unreadable, // a folder, FIFO, socket or device, or a file that cannot be opened
};
FileState probe(const std::string &path);

// The whole file; nothing when it is missing, no regular file or cannot be read. A FIFO, socket or device is
// never opened, so a read cannot block.
std::optional<std::string> readFile(const std::string &path);
// The same, read into cache (or served from it while unchanged) with its sections indexed; null when it
// cannot be read.
const FileCache *readIndexed(DurableFiles &disk, const std::string &path, FileCache &cache);

// How a write ended.
enum class Written
{
    No, // the file is as it was
    Yes, // the file holds the value, also after a power cut
    NotOnDisk, // the file holds the value, but a power cut could still bring back the old file
    Unchanged, // the file held the value already; nothing was written
};

// Sets key in section to value in the file at path, creating the file (and its folder, one level) when
// missing. The new content is written to a temporary file beside the old one, put on the disk and renamed
// over it, so the file holds either the old or the new content whatever happens meanwhile, a power cut
// included. A link, also one to a file that does not exist yet, is written through to its target. A write
// that would change nothing leaves the file alone, and one that cannot be carried out (read-only file, full
// disk, missing folder, no regular file) changes nothing.
Written writeValue(DurableFiles &disk, const std::string &path, const std::string &section, const std::string &key,
    const std::string &value, FileCache *cache = nullptr);

// One value for writeValues.
struct ValueWrite
{
    std::string section;
    std::string key;
    std::string value;
};

// Sets the values in order as writeValue does, with one replace of the file: it ends as the same writes
// one at a time would leave it, and holds either all of them or none.
Written writeValues(
    DurableFiles &disk, const std::string &path, const std::vector<ValueWrite> &values, FileCache *cache = nullptr);

// A temporary file of a write that was cut off is removed at the next write unless its writer still lives.
// Where the file system cannot tell, it is removed once it is this old: no write takes that long, and a
// writer whose file was removed under it fails its rename and changes nothing.
inline constexpr std::chrono::minutes kStaleTemporaryAge { 60 };

} // namespace ombrel::profile
