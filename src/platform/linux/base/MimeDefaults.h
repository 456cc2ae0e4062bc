#pragma once

#include <QString>
#include <QStringList>

namespace ombrel::linux_platform {

// The desktop file IDs that the user's and the system's mimeapps.list files set for a MIME type, best
// first, as the XDG rules for MIME applications order them: the config folders before the data folders'
// applications folders, in each a desktop's own list (XDG_CURRENT_DESKTOP) before the common one, the
// defaults before the added associations; the installed applications' mimeinfo.cache last. Read from the
// files at once, so that asking never waits for another program.
QStringList mimeApplications(const QString &mimeType);

} // namespace ombrel::linux_platform
