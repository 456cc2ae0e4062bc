#include "platform/linux/settings/XdgAutostartEntry.h"

#include "platform/linux/Factories.h"
#include "platform/linux/settings/XdgPaths.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace ombrel::linux_platform {

namespace {

// The escapes of a desktop entry string value.
std::string escapeValue(const std::string &text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// A name usable as a file name: no folder separators.
std::string fileName(const std::string &name)
{
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '_');
    return file + ".desktop";
}

} // namespace

XdgAutostartEntry::XdgAutostartEntry(std::string configHome)
    : m_configHome(std::move(configHome))
{
}

std::string XdgAutostartEntry::execArgument(const std::string &program)
{
    // Inside double quotes, ", `, $ and \ take a backslash; % is a field code and is doubled. The string
    // escapes of the value apply on top, so a backslash ends up as four.
    std::string quoted = "\"";
    for (const char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return escapeValue(quoted);
}

std::string XdgAutostartEntry::entryText(const std::string &name, const std::string &data)
{
    const bool on = !data.empty();
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name="
        + escapeValue(name) + "\n";
    text += "Exec=" + (on ? execArgument(data) : std::string()) + "\n";
    // Once the program is gone (the package removed), the session passes the entry by.
    if (on)
        text += "TryExec=" + escapeValue(data) + "\n";
    text += on ? "Hidden=false\nX-GNOME-Autostart-enabled=true\n" : "Hidden=true\nX-GNOME-Autostart-enabled=false\n";
    return text;
}

std::string XdgAutostartEntry::entryPath(const std::string &name) const
{
    return m_configHome + "/autostart/" + fileName(name);
}

void XdgAutostartEntry::setValue(const std::string &name, const std::string &data)
{
    if (m_configHome.empty())
        return;
    if (!QDir().mkpath(QString::fromStdString(m_configHome + "/autostart")))
        return;
    QSaveFile file(QString::fromStdString(entryPath(name)));
    if (!file.open(QIODevice::WriteOnly))
        return;
    const std::string text = entryText(name, data);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

std::unique_ptr<AutostartEntry> makeAutostartEntry()
{
    return std::make_unique<XdgAutostartEntry>(xdgFolder("XDG_CONFIG_HOME", ".config"));
}

} // namespace ombrel::linux_platform
