/*
 * Reads desktop entry files and turns their Exec line into an argument vector. find expands an ID
 * into candidate relative paths and tries them in each XDG applications folder, in order. read
 * keeps only the [Desktop Entry] group and unescapes its string values. command splits the
 * unescaped Exec value under quoting rules that refuse shell syntax, then fills in field codes and
 * fails on any code it does not know.
 */
#include "platform/linux/base/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ombrel::linux_platform {

namespace {

// The escapes of every string value, undone before the Exec line is split.
QString unescapeValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that ends the value is kept as a plain character.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        // A known escape is replaced: "\s" becomes a space. An unknown one is kept with its
        // backslash, so "\q" stays "\q".
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += QLatin1Char('\\') + next;
    }
    return out;
}

// Splits on blanks; a double-quoted argument may hold anything, with ", `, $ and \ escaped by a
// backslash. Outside quotes, characters a shell would read are not allowed at all.
std::optional<QStringList> splitArguments(const QString &line)
{
    // The double quote is handled by the branch above, so this list refuses it only there.
    // Everywhere else an unquoted backslash, single quote, $ and the like make the line fail.
    static const QString reserved = QStringLiteral("\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            // Quoted text joins the current argument: `a"b c"d` is one argument, "ab cd". An empty
            // "" still makes an empty argument.
            inArgument = true;
            for (++i; i < line.size() && line[i] != QLatin1Char('"'); ++i) {
                if (line[i] == QLatin1Char('\\')) {
                    if (++i == line.size() || !QStringLiteral("\"`$\\").contains(line[i]))
                        return std::nullopt;
                }
                current += line[i];
            }
            // A quote never closed fails.
            if (i == line.size())
                return std::nullopt;
        } else if (reserved.contains(c) || c == QLatin1Char('\n')) {
            return std::nullopt;
        } else {
            inArgument = true;
            current += c;
        }
    }
    // Keeps the last argument, which has no blank after it.
    if (inArgument)
        arguments << current;
    return arguments;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::find(const QString &desktopId)
{
    // An ID names a file in a subfolder with a dash for the slash: "vendor-editor.desktop" may be
    // "vendor/editor.desktop".
    QStringList relative { desktopId };
    QString candidate = desktopId;
    // Dashes are replaced from left to right and the changes build up: "a-b-c.desktop" adds
    // "a/b-c.desktop", then "a/b/c.desktop". A dash at index 0 is never replaced.
    for (qsizetype dash = candidate.indexOf(QLatin1Char('-')); dash > 0;
         dash = candidate.indexOf(QLatin1Char('-'), dash + 1)) {
        candidate[dash] = QLatin1Char('/');
        relative << candidate;
    }
    // Folders form the outer loop, so the earliest folder holding any candidate wins. The first
    // match is returned even if it cannot be read.
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        for (const QString &name : relative) {
            const QString path = folder + QLatin1Char('/') + name;
            if (QFileInfo(path).isFile())
                return read(path);
        }
    }
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntry::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    DesktopEntry entry;
    entry.path = path;
    // Keys in other groups are ignored, and localized keys such as Name[de] do not match. A
    // repeated key overwrites the earlier value.
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QStringLiteral("Exec"))
            entry.exec = unescapeValue(value);
        else if (key == QStringLiteral("Name"))
            entry.name = unescapeValue(value);
        else if (key == QStringLiteral("Icon"))
            entry.icon = unescapeValue(value);
        else if (key == QStringLiteral("Terminal"))
            entry.terminal = value == QStringLiteral("true");
    }
    return entry;
}

std::optional<QStringList> DesktopEntry::command() const
{
    const std::optional<QStringList> split = splitArguments(exec);
    // Fails when splitting fails or when Exec holds nothing.
    if (!split || split->isEmpty())
        return std::nullopt;
    QStringList arguments;
    for (const QString &argument : *split) {
        // Codes that stand alone may become no argument or two.
        if (argument == QStringLiteral("%i")) {
            if (!icon.isEmpty())
                arguments << QStringLiteral("--icon") << icon;
            continue;
        }
        QString filled;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] != QLatin1Char('%')) {
                filled += argument[i];
                continue;
            }
            // A '%' at the end of an argument fails.
            if (++i == argument.size())
                return std::nullopt;
            const QChar code = argument[i];
            if (code == QLatin1Char('%'))
                filled += QLatin1Char('%');
            else if (code == QLatin1Char('c'))
                filled += name;
            else if (code == QLatin1Char('k'))
                filled += path;
            // No file is opened; the rest are deprecated and dropped.
            else if (!QStringLiteral("fFuUdDnNvm").contains(code))
                return std::nullopt;
        }
        // An argument made only of dropped codes, such as "%U", disappears. "--file=%f" stays as
        // "--file=", and an empty quoted argument is kept.
        if (!filled.isEmpty() || !argument.startsWith(QLatin1Char('%')))
            arguments << filled;
    }
    // Fails when every argument was dropped.
    if (arguments.isEmpty())
        return std::nullopt;
    return arguments;
}

} // namespace ombrel::linux_platform
