#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel {

// What tells one file from another: a file renamed into the place of another differs in device or inode
// even when its size and time are the same.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified {};
    bool operator==(const FileIdentity &) const = default;
};

// A file being written, held by this process while it is open, so that no other process takes it for the
// leftover of a writer that is gone. Closed without having been moved into place, it is removed.
class NewFile
{
public:
    virtual ~NewFile() = default;
    // Appends data.
    [[nodiscard]] virtual bool write(std::string_view data) = 0;
    // Puts what was written on the disk, so that a power cut cannot lose it.
    [[nodiscard]] virtual bool sync() = 0;
    // Renames the file over path in one step.
    [[nodiscard]] virtual bool moveTo(const std::string &path) = 0;
};

// What removeAbandoned found.
enum class Leftover
{
    Removed, // no process held it: it is gone
    InUse, // a live process holds it
    Unknown, // the file system cannot tell (no locks there); left as it is
};

// Writes of files that survive a crash or a power cut.
class DurableFiles
{
public:
    virtual ~DurableFiles() = default;
    // Creates path, which must not exist yet, for writing; null when it exists or cannot be made.
    virtual std::unique_ptr<NewFile> create(const std::string &path) = 0;
    // Removes a file made by create unless a live process still holds it.
    virtual Leftover removeAbandoned(const std::string &path) = 0;
    // Puts folder's entries on the disk, so that a rename into it survives a power cut.
    [[nodiscard]] virtual bool syncFolder(const std::string &folder) = 0;
    // The regular file at path (links followed); nothing when there is none.
    virtual std::optional<FileIdentity> identity(const std::string &path) const = 0;
};

} // namespace ombrel
