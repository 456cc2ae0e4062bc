#pragma once

#include <QString>

namespace ombrel::linux_platform {

// The folders that may hold the lock and socket of the one Ombrel per user, best first.
struct LockFolders
{
    // The session's runtime folder ($XDG_RUNTIME_DIR); may be empty, missing or unusable.
    QString runtimeDir;
    // The temporary folder, where a private folder ombrel-UID is made.
    QString tempDir;
    // The user's cache folder, where a private folder ombrel is made.
    QString cacheDir;
};

// The socket's path (the lock lies beside it) in the first folder that only its user may write to and
// where they can: the runtime folder (made, mode 0700, where it is missing), else a private folder made
// with mode 0700 in the temporary folder, else one in the cache folder. A private folder owned by someone
// else, open to others or a link is passed over. Empty when there is none, which leaves two copies
// nothing to meet at.
QString lockSocketPath(const LockFolders &folders, unsigned userId);

// The socket's path for this process's user and environment, as the program's start finds it.
QString userLockSocketPath();

} // namespace ombrel::linux_platform
