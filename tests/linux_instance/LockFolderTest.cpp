/*
 * Checks how lockSocketPath chooses where the single-instance socket goes. It tries the runtime
 * folder, then an "ombrel-<uid>" folder under the temporary folder, then "ombrel" under the cache
 * folder, and accepts only folders that belong to the user and are closed to others. Folders gives
 * each case its own set under a fresh temporary root, and each case then shows that two
 * SingleInstance objects on the chosen path cannot both claim it.
 */
#include "platform/linux/instance/LockFolder.h"

#include "platform/linux/instance/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using ombrel::linux_platform::LockFolders;
using ombrel::linux_platform::lockSocketPath;
using ombrel::linux_platform::SingleInstance;

namespace {

// A runtime, a temporary and a cache folder of their own for one case.
struct Folders
{
    QTemporaryDir root;
    // root is declared first, so it exists before these paths are built from it.
    QString runtime = root.filePath(QStringLiteral("run"));
    QString temp = root.filePath(QStringLiteral("tmp"));
    QString cache = root.filePath(QStringLiteral("cache"));
    // A plain field, so a test can pretend the folders belong to another user.
    unsigned user = ::getuid();
    QString tempFolder() const { return temp + QStringLiteral("/ombrel-%1").arg(user); }
    QString cacheFolder() const { return cache + QStringLiteral("/ombrel"); }
    LockFolders folders() const { return { runtime, temp, cache }; }
};

int modeOf(const QString &path)
{
    struct stat info
    {
    };
    // lstat rather than stat, so a symbolic link reports its own mode instead of its target's; the
    // result is -1 when the path is missing.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode) : -1;
}

} // namespace

TEST(LockFolder, TheLockGoesToAFolderOfTheUsersOwnAndTwoStartsMeetThere)
{
    struct Case
    {
        const char *name;
        std::function<void(Folders &)> prepare;
        // Where the socket goes: "run", "tmp" or "cache".
        std::string expected;
    };
    const Case cases[] = {
        { "a runtime folder of the user's", [](Folders &f) { QDir().mkpath(f.runtime); }, "run" },
        { "no runtime folder named", [](Folders &f) { f.runtime.clear(); }, "tmp" },
        { "a runtime folder that is missing but can be made", [](Folders &f) { f.runtime += "/below/run"; }, "run" },
        { "a runtime folder that is missing and cannot be made",
            [](Folders &f) {
                // A plain file where a parent folder should be, so the runtime folder below it
                // cannot be made.
                QFile file(f.runtime);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                f.runtime += "/run";
            },
            "tmp" },
        { "a runtime folder that is a plain file",
            [](Folders &f) {
                QFile file(f.runtime);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            },
            "tmp" },
        { "a runtime folder that others may write to",
            [](Folders &f) {
                QDir().mkpath(f.runtime);
                ::chmod(QFile::encodeName(f.runtime).constData(), 0777);
            },
            "tmp" },
        { "a private folder that others may look into",
            [](Folders &f) {
                f.runtime.clear();
                QDir().mkpath(f.tempFolder());
                ::chmod(QFile::encodeName(f.tempFolder()).constData(), 0755);
            },
            "cache" },
        { "a private folder that is a link to one of the user's",
            [](Folders &f) {
                f.runtime.clear();
                QDir().mkpath(f.temp);
                QDir().mkpath(f.root.filePath(QStringLiteral("elsewhere")));
                ::chmod(QFile::encodeName(f.root.filePath(QStringLiteral("elsewhere"))).constData(), 0700);
                // The private folder's name is a link to an owner-only folder of the user's, and
                // it is still refused.
                ASSERT_TRUE(QFile::link(f.root.filePath(QStringLiteral("elsewhere")), f.tempFolder()));
            },
            "cache" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        c.prepare(f);
        const QString path = lockSocketPath(f.folders(), f.user);
        const QString folder = c.expected == "run" ? f.runtime : c.expected == "tmp" ? f.tempFolder() : f.cacheFolder();
        EXPECT_EQ(path, folder + QStringLiteral("/ombrel.socket"));
        // The first case's folder was made by mkpath with default permissions; every other chosen
        // folder must be a real directory open to the owner only.
        if (c.name != std::string("a runtime folder of the user's")) {
            EXPECT_EQ(modeOf(folder), int(S_IFDIR | 0700));
        }

        // Two starts choose the same place, and the second one hands over to the first.
        SingleInstance first(path);
        ASSERT_TRUE(first.claim());
        // The path is computed anew, as a separate start would, and must be the same one.
        SingleInstance second(lockSocketPath(f.folders(), f.user));
        EXPECT_FALSE(second.claim()) << "two copies would run";
        // The claimed path has a lock file next to it.
        EXPECT_TRUE(QFile::exists(SingleInstance::lockPathFor(path)));
    }
}

TEST(LockFolder, PrivateFoldersOfSomeoneElseAreRefused)
{
    // Folders made by this user stand for those of another: the lock is for someone else's.
    Folders f;
    f.runtime.clear();
    // Folders this user made now stand for another user's, because the uid given does not match
    // their owner.
    f.user = ::getuid() + 1;
    QDir().mkpath(f.tempFolder());
    ::chmod(QFile::encodeName(f.tempFolder()).constData(), 0700);

    // With no runtime folder and the private folder owned by someone else, no path is returned.
    EXPECT_EQ(lockSocketPath(f.folders(), f.user), QString());

    // Without a place to meet, a start still runs rather than keep the user from Ombrel altogether.
    SingleInstance alone(QString {});
    // With an empty path there is nothing to meet at, and claim still succeeds.
    EXPECT_TRUE(alone.claim());
}
