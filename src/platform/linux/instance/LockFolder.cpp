#include "platform/linux/instance/LockFolder.h"

#include "platform/linux/base/LinuxLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

const QString kSocketName = QStringLiteral("ombrel.socket");

// Why the folder cannot hold the lock; empty when it can. A private folder must be shut to everyone
// else; the runtime folder only to their writing, as its owner may have chosen to let others look.
QString problemWith(const QString &folder, unsigned userId, bool privateFolder)
{
    const QByteArray path = QFile::encodeName(folder);
    // A private folder is never reached through a link, which someone else could have put there.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (privateFolder ? O_NOFOLLOW : 0));
    if (fd < 0)
        return errno == ELOOP ? QStringLiteral("a link") : QStringLiteral("not a folder");
    struct stat info
    {
    };
    const bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!known)
        return QStringLiteral("cannot be looked at");
    if (info.st_uid != userId)
        return QStringLiteral("owned by someone else");
    if ((info.st_mode & (privateFolder ? 077 : 022)) != 0)
        return QStringLiteral("open to others");
    // Also false on a read-only file system, where even root cannot make the lock.
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("read-only");
    // The socket's path must fit the address a local socket is bound to.
    if (QFile::encodeName(folder + QLatin1Char('/') + kSocketName).size() >= int(sizeof(sockaddr_un::sun_path)))
        return QStringLiteral("too deep for a socket");
    return {};
}

// Makes the folder, mode 0700, unless it is there; whether it may then be used is checked as for any.
void makeFolder(const QString &folder)
{
    const QFileInfo where(folder);
    QDir().mkpath(where.absolutePath());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
}

} // namespace

QString lockSocketPath(const LockFolders &folders, unsigned userId)
{
    if (!folders.runtimeDir.isEmpty()) {
        // Made where it is missing, as the session's other programs do: a start that found none must not
        // choose another place than the next one, after something else has made it.
        makeFolder(folders.runtimeDir);
        const QString problem = problemWith(folders.runtimeDir, userId, false);
        if (problem.isEmpty())
            return folders.runtimeDir + QLatin1Char('/') + kSocketName;
        qCWarning(lcShell) << "the runtime folder" << folders.runtimeDir << "cannot hold the lock:" << problem;
    }
    const QString privateFolders[] = {
        folders.tempDir.isEmpty() ? QString() : folders.tempDir + QStringLiteral("/ombrel-%1").arg(userId),
        folders.cacheDir.isEmpty() ? QString() : folders.cacheDir + QStringLiteral("/ombrel"),
    };
    for (const QString &folder : privateFolders) {
        if (folder.isEmpty())
            continue;
        makeFolder(folder);
        const QString problem = problemWith(folder, userId, true);
        if (problem.isEmpty())
            return folder + QLatin1Char('/') + kSocketName;
        qCWarning(lcShell) << "refusing" << folder << "for the lock:" << problem;
    }
    return {};
}

QString userLockSocketPath()
{
    return lockSocketPath({ qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(),
                              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) },
        ::getuid());
}

} // namespace ombrel::linux_platform
