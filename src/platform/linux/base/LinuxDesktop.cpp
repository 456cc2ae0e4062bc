#include "platform/linux/base/LinuxDesktop.h"

#include "platform/Types.h"
#include "platform/linux/base/DataPaths.h"
#include "platform/linux/base/LinuxLog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ombrel::linux_platform {

QString LinuxDesktop::resolveHelp(const QString &helpFile, const QString &dataDir)
{
    // "HELP.HLP" is found on the help search path, which is our data folder; a help file in the
    // program's folder stands for the document installed beside that program.
    const QFileInfo info(helpFile);
    if (helpFile.contains(QLatin1Char('/'))) {
        const QString beside = info.absolutePath() + QStringLiteral("/../share/ombrel/help/index.html");
        if (QFileInfo::exists(beside))
            return QDir::cleanPath(beside);
    }
    return dataDir + QStringLiteral("/help/index.html");
}

void LinuxDesktop::showHelp(const std::string &helpFile)
{
    start(QStringLiteral("xdg-open"), { resolveHelp(QString::fromStdString(helpFile), dataDirectory()) });
}

void LinuxDesktop::openFolder(const std::string &path)
{
    start(QStringLiteral("xdg-open"), { QString::fromStdString(path) });
}

void LinuxDesktop::openApplication(const std::string &path)
{
    const QString file = QString::fromStdString(path);
    if (file.isEmpty())
        throw PlatformError("no application given");
    const QFileInfo info(file);
    const bool bareName = !file.contains(QLatin1Char('/'));
    // A bare program name is found on PATH only, as a command line would find it: never in whatever
    // folder the program happened to be started from.
    if (bareName) {
        const QString program = QStandardPaths::findExecutable(file);
        if (!program.isEmpty()) {
            start(program, {});
            return;
        }
        if (info.isFile() && info.isExecutable())
            throw PlatformError("not on PATH: " + path);
    } else if (info.isFile() && info.isExecutable()) {
        start(info.absoluteFilePath(), {}, info.absolutePath());
        return;
    }
    // An existing file goes by its absolute path, so that a name starting with '-' is no option.
    start(QStringLiteral("xdg-open"), { info.exists() ? info.absoluteFilePath() : file });
}

void LinuxDesktop::start(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    qCDebug(lcProcess) << "start" << program << arguments;
    if (!QProcess::startDetached(program, arguments, workingDirectory))
        throw PlatformError("cannot start " + program.toStdString());
}

} // namespace ombrel::linux_platform
