/*
 * Backs DurableFiles with real stdio files and notes each step in the shared journal. create wraps
 * an exclusively opened file in a FakeNewFile, which stays listed in open for its whole life, so
 * removeAbandoned reports that path in use. The destructor deletes the file unless moveTo renamed
 * it. The fail flags are read at each call, so a test can change them between steps.
 */
#include "FakeDurableFiles.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace ombrel::test {

namespace {

// For example, "OBv10.ini.tmp4821" becomes "OBv10.ini.tmp"; if anything but digits follows ".tmp",
// erase at size() leaves the name unchanged.
std::string shown(const std::string &path)
{
    std::string name = std::filesystem::path(path).filename().string();
    if (const std::size_t mark = name.rfind(".tmp"); mark != std::string::npos)
        name.erase(name.find_first_not_of("0123456789", mark + 4) == std::string::npos ? mark + 4 : name.size());
    return name;
}

class FakeNewFile final : public NewFile
{
public:
    FakeNewFile(FakeDurableFiles &owner, std::FILE *file, std::string path)
        : m_owner(owner)
        , m_file(file)
        , m_path(std::move(path))
    {
        m_owner.open.insert(m_path);
    }
    ~FakeNewFile() override
    {
        std::fclose(m_file);
        if (!m_moved) {
            m_owner.note("remove", m_path);
            std::remove(m_path.c_str());
        }
        m_owner.open.erase(m_path);
    }
    bool write(std::string_view data) override
    {
        m_owner.note("write", m_path);
        // The write is noted even when failWrite makes it fail without writing anything.
        return !m_owner.failWrite && std::fwrite(data.data(), 1, data.size(), m_file) == data.size();
    }
    bool sync() override
    {
        m_owner.note("sync", m_path);
        // fflush only hands the stdio buffer to the system; failSync then turns a good flush into
        // a failure.
        return std::fflush(m_file) == 0 && !m_owner.failSync;
    }
    bool moveTo(const std::string &path) override
    {
        m_owner.note("rename", m_path, path);
        // If the rename fails, m_moved stays false, so the destructor still removes the file at
        // the old path.
        m_moved = std::fflush(m_file) == 0 && std::rename(m_path.c_str(), path.c_str()) == 0;
        return m_moved;
    }

private:
    FakeDurableFiles &m_owner;
    std::FILE *m_file;
    std::string m_path;
    bool m_moved = false;
};

} // namespace

void FakeDurableFiles::note(const std::string &call, const std::string &path, const std::string &to)
{
    if (journal)
        journal->add("disk", call + " " + shown(path) + (to.empty() ? "" : " -> " + shown(to)));
}

std::unique_ptr<NewFile> FakeDurableFiles::create(const std::string &path)
{
    note("create", path);
    // The "x" mode makes fopen fail when the file already exists; create then returns nullptr, but
    // the attempt is still in the journal.
    std::FILE *file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return nullptr;
    return std::make_unique<FakeNewFile>(*this, file, path);
}

Leftover FakeDurableFiles::removeAbandoned(const std::string &path)
{
    // Holds are checked first, so a held file reports InUse even when withoutLocks is set.
    if (heldElsewhere.count(path) > 0 || open.count(path) > 0)
        return Leftover::InUse;
    if (withoutLocks)
        return Leftover::Unknown;
    note("remove", path);
    std::remove(path.c_str());
    return Leftover::Removed;
}

bool FakeDurableFiles::syncFolder(const std::string &folder)
{
    note("sync folder", folder);
    return !failFolderSync;
}

std::optional<FileIdentity> FakeDurableFiles::identity(const std::string &path) const
{
    struct stat info
    {
    };
    // A missing path, or anything but a regular file such as a folder, gives nullopt.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    using namespace std::chrono;
    const sys_time<nanoseconds> modified { seconds(info.st_mtim.tv_sec) + nanoseconds(info.st_mtim.tv_nsec) };
    return FileIdentity { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::uintmax_t>(info.st_size), file_clock::from_sys(modified) };
}

} // namespace ombrel::test
