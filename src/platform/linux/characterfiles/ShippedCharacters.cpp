/*
 * Finds the folders of the shipped character files and copies their ".acs" files into a user's
 * characters folder, but only while that folder has none. The one-folder form hands its folder to
 * the list form.
 */
#include "platform/linux/characterfiles/ShippedCharacters.h"

#include "platform/linux/base/DataPaths.h"

#include <QDir>
#include <QFile>

namespace ombrel::linux_platform {

namespace {

QStringList characterFiles(const QDir &folder)
{
    QStringList files;
    for (const QString &entry : folder.entryList(QDir::Files)) {
        // Matched without regard to case, so "Robin.ACS" counts; folders and links to folders are
        // not listed.
        if (entry.endsWith(QLatin1String(".acs"), Qt::CaseInsensitive))
            files.append(entry);
    }
    return files;
}

} // namespace

QStringList shippedCharacterFolders()
{
    const QString data = dataDirectory();
    QStringList folders { data + QStringLiteral("/characters") };
    // A build makes the characters drawn as pictures; the source tree holds the others.
    if (data == QStringLiteral(OMBREL_SOURCE_DATA_DIR))
        folders << QStringLiteral(OMBREL_BUILT_DATA_DIR "/characters");
    return folders;
}

int installShippedCharacters(const QString &shippedFolder, const QString &charactersFolder)
{
    return installShippedCharacters(QStringList { shippedFolder }, charactersFolder);
}

int installShippedCharacters(const QStringList &shippedFolders, const QString &charactersFolder)
{
    QDir target(charactersFolder);
    // A folder holding even one character file is left alone, and 0 is returned.
    if (target.exists() && !characterFiles(target).isEmpty())
        return 0;
    if (!QDir().mkpath(charactersFolder))
        return 0;
    int copied = 0;
    for (const QString &shippedFolder : shippedFolders) {
        const QDir source(shippedFolder);
        for (const QString &entry : characterFiles(source)) {
            // QFile::copy refuses to overwrite, so a name in two shipped folders is copied once,
            // from the first folder.
            if (QFile::copy(source.filePath(entry), target.filePath(entry)))
                ++copied;
        }
    }
    return copied;
}

} // namespace ombrel::linux_platform
