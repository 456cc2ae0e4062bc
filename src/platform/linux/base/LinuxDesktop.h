#pragma once

#include "platform/Desktop.h"

#include <QString>
#include <QStringList>

namespace ombrel::linux_platform {

// Help, folders and applications, handed to the desktop with argument vectors (never a shell).
class LinuxDesktop final : public Desktop
{
public:
    void showHelp(const std::string &helpFile) override;
    void openFolder(const std::string &path) override;
    void openApplication(const std::string &path) override;

    // The HTML document that a help file name stands for.
    static QString resolveHelp(const QString &helpFile, const QString &dataDir);

private:
    static void start(const QString &program, const QStringList &arguments, const QString &workingDirectory = {});
};

} // namespace ombrel::linux_platform
