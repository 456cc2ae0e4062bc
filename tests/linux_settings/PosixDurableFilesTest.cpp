/*
 * Checks the POSIX durable file layer that the INI store writes through. It covers creating,
 * writing, syncing and moving a new file into place, syncing a folder, clearing temporaries left
 * by other writers, and telling files apart by identity. The fixture owns one PosixDurableFiles
 * and a temporary folder. Two tests drive the layer through classINI to check how the store treats
 * a locked or abandoned temporary and a profile replaced by rename.
 */
#include "platform/linux/settings/PosixDurableFiles.h"

#include "settings/classINI.h"

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrel;
using namespace ombrel::linux_platform;
namespace fs = std::filesystem;

namespace {

void writeFile(const std::string &path, const std::string &content)
{
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // any later read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PosixDurable : public ::testing::Test
{
protected:
    // path("") yields the folder itself with a trailing slash, which syncFolder accepts.
    std::string path(const std::string &name) const { return m_temp.path().toStdString() + "/" + name; }

    PosixDurableFiles disk;

private:
    QTemporaryDir m_temp;
};

TEST_F(PosixDurable, SyncsFilesAndFoldersAndFailsOnBadPaths)
{
    // The order is create, write, sync, moveTo. The moved file must hold exactly the written
    // bytes.
    const std::unique_ptr<NewFile> file = disk.create(path("new"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->write("[S]\nk=1\n"));
    EXPECT_TRUE(file->sync());
    EXPECT_TRUE(file->moveTo(path("OBv10.ini")));
    EXPECT_EQ(readFile(path("OBv10.ini")), "[S]\nk=1\n");
    EXPECT_TRUE(disk.syncFolder(path("")));

    // create refuses a path that already exists and one whose folder is missing. syncFolder
    // refuses a missing path and a regular file.
    EXPECT_FALSE(disk.create(path("OBv10.ini"))) << "exists already";
    EXPECT_FALSE(disk.create(path("missing/new")));
    EXPECT_FALSE(disk.syncFolder(path("missing")));
    EXPECT_FALSE(disk.syncFolder(path("OBv10.ini"))) << "no folder";
}

TEST_F(PosixDurable, NewFileClosedBeforeItsMoveIsRemoved)
{
    // The returned NewFile is destroyed at the end of this statement, before any moveTo, and its
    // file must go with it.
    EXPECT_TRUE(disk.create(path("new"))->write("x"));
    EXPECT_FALSE(fs::exists(path("new")));
}

// The lock is taken in this process and handed to a child, which holds it until it is killed.
TEST_F(PosixDurable, TemporaryOfALiveWriterStaysAndOfADeadOneGoes)
{
    const std::string profile = path("OBv10.ini");
    writeFile(profile, "[S]\nk=1\n");
    const std::string temporary = profile + ".tmp42";
    writeFile(temporary, "[S]\nk=");
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The flock lock belongs to the open file description. The forked child inherits it, so the
    // lock outlives the parent's close until the child dies.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (;;)
            ::pause();
    }
    ::close(fd);
    classINI store(disk);
    store.Create(profile);

    // A write while another process holds the temporary's lock leaves that file alone, and
    // removeAbandoned reports it as InUse.
    store.Data("S", "k", 2);
    EXPECT_TRUE(fs::exists(temporary));
    EXPECT_EQ(disk.removeAbandoned(temporary), Leftover::InUse);

    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    // Once the child is killed and reaped, its descriptor is closed and the lock released. The
    // next write removes the temporary, and the profile ends as "[S]\nk=3\n".
    store.Data("S", "k", 3);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(readFile(profile), "[S]\nk=3\n");
}

// Another program replaces the profile by a rename; the new file has the old one's size and time.
TEST_F(PosixDurable, ProfileRenamedIntoPlaceIsReadAfresh)
{
    const std::string profile = path("OBv10.ini");
    const std::string other = path("other.ini");
    // Both files get the same time, one hour back, and the same 9-byte size. The store must
    // therefore notice the rename by something other than size and modification time.
    const auto time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    writeFile(profile, "[S]\nk=1\n");
    fs::last_write_time(profile, time);
    classINI store(disk);
    store.Create(profile);
    ASSERT_EQ(store.Data("S", "k"), 1);

    writeFile(other, "[S]\nk=2\n");
    fs::last_write_time(other, time);
    fs::rename(other, profile);

    EXPECT_EQ(store.Data("S", "k"), 2);
}

TEST_F(PosixDurable, IdentityTellsRegularFilesApart)
{
    writeFile(path("a"), "12345");
    writeFile(path("b"), "12345");
    const std::optional<FileIdentity> a = disk.identity(path("a"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size, 5u);
    EXPECT_EQ(a->modified, fs::last_write_time(path("a")));
    // Two distinct files with the same bytes must still compare unequal.
    EXPECT_NE(disk.identity(path("b")), a);
    // path("") is the folder, which gets no identity, and a missing path gets none either.
    EXPECT_FALSE(disk.identity(path("")));
    EXPECT_FALSE(disk.identity(path("missing")));
}

} // namespace
