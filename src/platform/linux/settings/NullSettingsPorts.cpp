/*
 * Supplies a file system whose folder is "ombrel" under Qt's writable generic data location, which
 * lists nothing and reports no path as existing, and a startup entry that drops every value it is
 * given.
 */
#include "platform/linux/Factories.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace ombrel::linux_platform {

namespace {

// Stand-ins until the real ones are built.
class BasicFileSystem final : public FileSystem {
public:
    // The folder is only named here, never created.
    std::string windowsDirectory() const override
    {
        return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ombrel"))
            .toStdString();
    }
    std::vector<std::string> listFiles(const std::string &, const std::string &) const override { return {}; }
    bool exists(const std::string &) const override { return false; }
    // Qt's application path, with no link read from /proc.
    std::string programPath() const override { return QCoreApplication::applicationFilePath().toStdString(); }
};

class NullStartupEntry final : public StartupEntry {
public:
    // Name and data are both ignored, so no setting ever reaches the session's startup.
    void setValue(const std::string &, const std::string &) override {}
};

} // namespace

std::unique_ptr<FileSystem> makeFileSystem()
{
    return std::make_unique<BasicFileSystem>();
}

std::unique_ptr<StartupEntry> makeStartupEntry()
{
    return std::make_unique<NullStartupEntry>();
}

} // namespace ombrel::linux_platform
