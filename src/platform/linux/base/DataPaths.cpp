/*
 * Returns share/ombrel one level above the executable's folder when that is a directory; otherwise
 * it returns the source data path fixed at build time.
 */
#include "platform/linux/base/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ombrel::linux_platform {

QString dataDirectory()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ombrel");
    if (QFileInfo(beside).isDir())
        return QDir::cleanPath(beside);
    return QStringLiteral(OMBREL_SOURCE_DATA_DIR);
}

} // namespace ombrel::linux_platform
