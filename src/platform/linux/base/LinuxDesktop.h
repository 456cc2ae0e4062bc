#pragma once

#include "platform/Desktop.h"

#include <QString>
#include <QStringList>

namespace ombrel::linux_platform {

struct DesktopEntry;

// Help, folders and applications, handed to the desktop with argument vectors (never a shell).
class LinuxDesktop final : public Desktop
{
public:
    void showHelp(const std::string &helpFile, std::function<void()> unavailable) override;
    void openFolder(const std::string &path) override;
    void openApplication(const std::string &path) override;
    void openTextEditor() override;

    // The HTML document that a help file name stands for.
    static QString resolveHelp(const QString &helpFile, const QString &dataDir);

    // The argument vector that starts the application of a desktop entry with no file.
    static QStringList launchCommand(const DesktopEntry &entry);

private:
    static void start(const QString &program, const QStringList &arguments, const QString &workingDirectory = {});
};

} // namespace ombrel::linux_platform
