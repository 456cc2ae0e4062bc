/*
 * Copies the shipped .acs files, matched by extension in any case, into the characters folder,
 * only while that folder holds none.
 */
#include "platform/linux/assistant/ShippedCharacters.h"

#include <QDir>
#include <QFile>

namespace ombrel::linux_platform {

namespace {

QStringList characterFiles(const QDir &folder)
{
    QStringList files;
    for (const QString &entry : folder.entryList(QDir::Files)) {
        if (entry.endsWith(QLatin1String(".acs"), Qt::CaseInsensitive))
            files.append(entry);
    }
    return files;
}

} // namespace

int installShippedCharacters(const QString &shippedFolder, const QString &charactersFolder)
{
    QDir target(charactersFolder);
    // Any .acs file already there leaves the folder as it is: nothing is added, even when files
    // are missing.
    if (target.exists() && !characterFiles(target).isEmpty())
        return 0;
    if (!QDir().mkpath(charactersFolder))
        return 0;
    const QDir source(shippedFolder);
    int copied = 0;
    for (const QString &entry : characterFiles(source)) {
        // A failed copy is only left out of the count; the other files are still copied.
        if (QFile::copy(source.filePath(entry), target.filePath(entry)))
            ++copied;
    }
    return copied;
}

} // namespace ombrel::linux_platform
