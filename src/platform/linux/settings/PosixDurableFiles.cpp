#include "platform/linux/settings/PosixDurableFiles.h"

#include "platform/linux/Factories.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

// Closes a descriptor once.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

// True when the name path still leads to the file open at fd: a remover may have taken it away in
// between.
bool stillNamed(int fd, const std::string &path)
{
    struct stat opened
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

class PosixNewFile final : public NewFile
{
public:
    PosixNewFile(int fd, std::string path)
        : m_fd(fd)
        , m_path(std::move(path))
    {
    }
    ~PosixNewFile() override
    {
        // Removed while still locked, so that no remover can count it as its own.
        if (!m_moved)
            ::unlink(m_path.c_str());
    }

    bool write(std::string_view data) override
    {
        while (!data.empty()) {
            const ssize_t done = ::write(m_fd.get(), data.data(), data.size());
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return false;
            data.remove_prefix(static_cast<std::size_t>(done));
        }
        return true;
    }
    bool sync() override { return ::fsync(m_fd.get()) == 0; }
    bool moveTo(const std::string &path) override
    {
        m_moved = ::rename(m_path.c_str(), path.c_str()) == 0;
        return m_moved;
    }

private:
    Descriptor m_fd;
    std::string m_path;
    bool m_moved = false;
};

} // namespace

std::unique_ptr<NewFile> PosixDurableFiles::create(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    // A file system without locks is written unheld. A file a remover holds is about to go, and one whose
    // name was taken away between the open and the lock is no longer ours: the caller makes another.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR);
    if (taken || !stillNamed(fd, path)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixNewFile>(fd, path);
}

Leftover PosixDurableFiles::removeAbandoned(const std::string &path)
{
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return errno == ENOENT ? Leftover::Removed : Leftover::Unknown;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Leftover::InUse : Leftover::Unknown;
    if (!stillNamed(fd.get(), path))
        return Leftover::InUse;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? Leftover::Removed : Leftover::Unknown;
}

bool PosixDurableFiles::syncFolder(const std::string &folder)
{
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::fsync(fd.get()) == 0;
}

std::optional<FileIdentity> PosixDurableFiles::identity(const std::string &path) const
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    using namespace std::chrono;
    const sys_time<nanoseconds> modified { seconds(info.st_mtim.tv_sec) + nanoseconds(info.st_mtim.tv_nsec) };
    return FileIdentity { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::uintmax_t>(info.st_size), file_clock::from_sys(modified) };
}

std::unique_ptr<DurableFiles> makeDurableFiles()
{
    return std::make_unique<PosixDurableFiles>();
}

} // namespace ombrel::linux_platform
