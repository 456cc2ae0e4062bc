#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ombrel::linux_platform {

// An application's desktop entry (its .desktop file), as far as starting the application needs it.
struct DesktopEntry
{
    // The entry of a desktop file ID ("org.gnome.TextEditor.desktop") in the applications folders of the
    // XDG data folders, the first that has it; nothing when none has.
    static std::optional<DesktopEntry> find(const QString &desktopId);
    // Reads an entry file; nothing when it cannot be read.
    static std::optional<DesktopEntry> read(const QString &path);

    // The Exec line as an argument vector, opening no file: quoting undone and field codes filled in.
    // Nothing when the line breaks the quoting rules, which no shell is ever asked to sort out.
    std::optional<QStringList> command() const;

    QString path;
    QString exec;
    QString name;
    QString icon;
    // Runs in a terminal window.
    bool terminal = false;
};

} // namespace ombrel::linux_platform
