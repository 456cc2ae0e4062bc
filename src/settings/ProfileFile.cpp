#include "settings/ProfileFile.h"

#include "settings/ProfileText.h"

#include <cstdio>
#include <memory>
#include <random>

namespace ombrel::profile {

namespace fs = std::filesystem;

namespace {

// File times on some file systems step by up to two seconds; a file changed within that time could
// change again without its time changing.
constexpr std::chrono::seconds kTimeStep { 2 };
constexpr int kMaxLinks = 40;
constexpr const char *kTemporaryMark = ".tmp";

// The file a write must replace: the target of a symbolic link rather than the link itself, also when the
// target does not exist yet (a link into a synced folder that is still empty).
fs::path writeTarget(fs::path path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(path, error))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Opens a regular file for reading; anything else is refused before it is opened, so that a FIFO in its
// place cannot make the open wait for a writer.
std::FILE *openRegular(const fs::path &path)
{
    std::error_code error;
    if (!fs::is_regular_file(fs::status(path, error)))
        return nullptr;
    return std::fopen(path.c_str(), "rb");
}

// True when the existing file may be written by this process; the system decides, not the mode bits.
bool writable(const fs::path &path)
{
    std::error_code error;
    if (!fs::is_regular_file(fs::status(path, error)))
        return false;
    std::FILE *file = std::fopen(path.c_str(), "r+b");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// A new file beside path, held while it is written.
std::unique_ptr<NewFile> createTemporary(DurableFiles &disk, const fs::path &path, fs::path &temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path;
        temporary += kTemporaryMark + std::to_string(random() % 1'000'000'000u);
        if (std::unique_ptr<NewFile> file = disk.create(temporary.string()))
            return file;
    }
    return nullptr;
}

// Temporary files of writes that were cut off (killed, power lost) before their rename. A live writer's
// file stays, however old.
void removeStaleTemporaries(DurableFiles &disk, const fs::path &path)
{
    const std::string prefix = path.filename().string() + kTemporaryMark;
    const auto oldest = fs::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code error;
    fs::directory_iterator entries(path.parent_path().empty() ? fs::path(".") : path.parent_path(), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        std::error_code ignored;
        if (!entries->is_regular_file(ignored))
            continue;
        if (disk.removeAbandoned(entries->path().string()) == Leftover::Unknown
            && entries->last_write_time(ignored) < oldest)
            fs::remove(entries->path(), ignored);
    }
}

Written replaceContent(DurableFiles &disk, const fs::path &path, const std::string &content, bool existed)
{
    removeStaleTemporaries(disk, path);
    fs::path temporary;
    std::unique_ptr<NewFile> file = createTemporary(disk, path, temporary);
    if (!file)
        return Written::No;
    std::error_code error;
    if (existed)
        fs::permissions(temporary, fs::status(path, error).permissions(), error);
    // The content must be on the disk before the rename makes it the profile: a power cut in between
    // could otherwise leave an empty file in its place. A file not moved is removed with its handle.
    if (error || !file->write(content) || !file->sync() || !file->moveTo(path.string()))
        return Written::No;
    file.reset();
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    return disk.syncFolder(folder.string()) ? Written::Yes : Written::NotOnDisk;
}

// Remembers content as what the file at path holds now; it is served again only while the same file is
// there, looking the same, and was not changed so recently that a change could have kept its time.
void remember(DurableFiles &disk, FileCache &cache, const std::string &path, std::string content)
{
    const std::optional<FileIdentity> identity = disk.identity(path);
    cache.path = path;
    cache.identity = identity.value_or(FileIdentity {});
    cache.trusted = identity && identity->size == content.size()
        && fs::file_time_type::clock::now() - identity->modified > kTimeStep;
    cache.sections = indexSections(content);
    cache.content = std::move(content);
}

bool unchanged(DurableFiles &disk, const FileCache &cache, const std::string &path)
{
    return cache.trusted && cache.path == path && disk.identity(path) == cache.identity;
}

std::optional<std::string> readWhole(const std::string &path)
{
    std::FILE *file = openRegular(path);
    if (!file)
        return std::nullopt;
    std::string content;
    std::error_code error;
    const std::uintmax_t expected = fs::file_size(path, error);
    if (!error)
        content.reserve(expected);
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return content;
}

} // namespace

FileState probe(const std::string &path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return FileState::Missing;
    std::FILE *file = openRegular(path);
    if (!file)
        return FileState::Unreadable;
    std::fclose(file);
    return FileState::Readable;
}

std::optional<std::string> readFile(const std::string &path)
{
    return readWhole(path);
}

const FileCache *readIndexed(DurableFiles &disk, const std::string &path, FileCache &cache)
{
    if (unchanged(disk, cache, path))
        return &cache;
    std::optional<std::string> content = readWhole(path);
    if (!content) {
        cache = {};
        return nullptr;
    }
    remember(disk, cache, path, std::move(*content));
    return &cache;
}

Written writeValue(DurableFiles &disk, const std::string &path, const std::string &section, const std::string &key,
    const std::string &value, FileCache *cache)
{
    return writeValues(disk, path, { ValueWrite { section, key, value } }, cache);
}

Written writeValues(
    DurableFiles &disk, const std::string &path, const std::vector<ValueWrite> &values, FileCache *cache)
{
    if (path.empty())
        return Written::No;
    const fs::path target = writeTarget(fs::path(path));
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    const bool existed = status.type() != fs::file_type::not_found;
    if (existed && !fs::is_regular_file(status))
        return Written::No;

    std::string_view old;
    std::optional<std::string> uncached;
    const FileCache *read = nullptr;
    if (existed) {
        if (cache) {
            read = readIndexed(disk, path, *cache);
            if (read)
                old = read->content;
        } else if ((uncached = readWhole(path))) {
            old = *uncached;
        }
        if ((!read && !uncached) || !writable(target))
            return Written::No;
    } else {
        const fs::path folder = target.parent_path();
        if (!folder.empty() && !fs::is_directory(folder, error)) {
            // Only the program's own folder is made here; whatever holds it must exist already.
            fs::create_directory(folder, error);
            if (error)
                return Written::No;
        }
    }

    // Each value edits what the ones before it left; the old content is copied only once one changes it.
    std::string_view current = old;
    std::optional<std::string> changed;
    SectionIndex index = read ? SectionIndex {} : indexSections(current);
    const SectionIndex *sections = read ? &read->sections : &index;
    for (const ValueWrite &write : values) {
        std::optional<std::string> edited = withChangedValue(current, *sections, write.section, write.key, write.value);
        if (!edited)
            continue;
        changed = std::move(edited);
        current = *changed;
        index = indexSections(current);
        sections = &index;
    }
    if (!changed)
        return Written::Unchanged;
    std::string content = std::move(*changed);
    const Written written = replaceContent(disk, target, content, existed);
    if (written != Written::No && cache)
        remember(disk, *cache, path, std::move(content));
    return written;
}

} // namespace ombrel::profile
