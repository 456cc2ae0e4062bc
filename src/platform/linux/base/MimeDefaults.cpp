/*
 * Finds the applications that the desktop's settings name for a MIME type by reading the list
 * files directly. List files are ordered best first: desktop-specific names before mimeapps.list,
 * and config folders before data folders. The default groups of all files are read first, then the
 * added associations, then each data folder's mimeinfo.cache. Each ID keeps its first place.
 */
#include "platform/linux/base/MimeDefaults.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace ombrel::linux_platform {

namespace {

// Puts the home folder first, taken from the variable or from the home path plus the default. The
// colon-separated folders follow; with both unset, config gives ~/.config then /etc/xdg.
QStringList folders(const char *homeVariable, const QString &home, const char *dirsVariable, const QString &dirs)
{
    const QString homeValue = qEnvironmentVariable(homeVariable);
    QStringList found { homeValue.isEmpty() ? QDir::homePath() + home : homeValue };
    const QString dirsValue = qEnvironmentVariable(dirsVariable);
    found += (dirsValue.isEmpty() ? dirs : dirsValue).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return found;
}

// The lists to read, best first.
QStringList listFiles()
{
    // XDG_CURRENT_DESKTOP "ubuntu:GNOME" gives "ubuntu-mimeapps.list", "gnome-mimeapps.list", then
    // "mimeapps.list".
    QStringList names;
    for (const QString &desktop :
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        names << desktop.toLower() + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    QStringList files;
    const QStringList config
        = folders("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    const QStringList data = folders("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
        QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString &folder : config) {
        for (const QString &name : names)
            files << folder + QLatin1Char('/') + name;
    }
    for (const QString &folder : data) {
        for (const QString &name : names)
            files << folder + QStringLiteral("/applications/") + name;
    }
    return files;
}

// The IDs that a group of a list file gives the type.
QStringList idsIn(const QString &file, const QString &group, const QString &mimeType)
{
    QFile list(file);
    // A missing or unreadable file adds nothing.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&list);
    QString current;
    QString line;
    while (in.readLineInto(&line)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            current = line;
            continue;
        }
        if (current != group)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Group headers must match exactly after trimming, and only the first matching key counts.
        // equals > 0 skips lines that start with '='.
        if (equals > 0 && line.left(equals).trimmed() == mimeType)
            return line.mid(equals + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

} // namespace

QStringList mimeApplications(const QString &mimeType)
{
    const QStringList files = listFiles();
    QStringList ids;
    // Groups form the outer loop, so a default from a lower-ranked file still comes before an
    // added association from the user's own file.
    for (const QString &group : { QStringLiteral("[Default Applications]"), QStringLiteral("[Added Associations]") }) {
        for (const QString &file : files)
            ids += idsIn(file, group, mimeType);
    }
    const QStringList data = folders("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
        QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString &folder : data)
        ids += idsIn(folder + QStringLiteral("/applications/mimeinfo.cache"), QStringLiteral("[MIME Cache]"), mimeType);
    // Keeps the first occurrence of each ID, which preserves the ranking.
    ids.removeDuplicates();
    return ids;
}

} // namespace ombrel::linux_platform
