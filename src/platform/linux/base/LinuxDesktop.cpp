#include "platform/linux/base/LinuxDesktop.h"

#include "platform/Types.h"
#include "platform/linux/base/DataPaths.h"
#include "platform/linux/base/DesktopEntry.h"
#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/base/MimeDefaults.h"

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

void LinuxDesktop::showHelp(const std::string &helpFile, std::function<void()> unavailable)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        throw PlatformError("xdg-open is not installed");
    // Watched to its end: xdg-open fails when no browser takes the document. Never deleted while it
    // runs, since deleting it would end it; its output goes where ours does.
    auto *const viewer = new QProcess;
    viewer->setProgram(opener);
    viewer->setArguments({ resolveHelp(QString::fromStdString(helpFile), dataDirectory()) });
    viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    viewer->setStandardInputFile(QProcess::nullDevice());
    const auto ended = [viewer, unavailable = std::move(unavailable)](bool failed) {
        viewer->deleteLater();
        qCDebug(lcProcess) << "help viewer ended" << (failed ? "without showing it" : "");
        if (failed && unavailable)
            unavailable();
    };
    QObject::connect(viewer, &QProcess::finished, viewer,
        [ended](int code, QProcess::ExitStatus status) { ended(status != QProcess::NormalExit || code != 0); });
    QObject::connect(viewer, &QProcess::errorOccurred, viewer, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(true);
    });
    qCDebug(lcProcess) << "start" << opener << viewer->arguments();
    viewer->start();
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

void LinuxDesktop::openTextEditor()
{
    // The application for plain text, as the desktop's own settings name it, read from its files: asked
    // inside the alarm's second, no other program is waited for.
    std::optional<DesktopEntry> entry;
    for (const QString &id : mimeApplications(QStringLiteral("text/plain"))) {
        if (!id.endsWith(QStringLiteral(".desktop")) || id.contains(QLatin1Char('/'))
            || id.startsWith(QLatin1Char('.')))
            continue;
        entry = DesktopEntry::find(id);
        if (entry)
            break;
    }
    if (!entry)
        throw PlatformError("no text editor is set for plain text");
    QStringList command = launchCommand(*entry);
    const QString program = command.takeFirst();
    start(program, command);
}

QStringList LinuxDesktop::launchCommand(const DesktopEntry &entry)
{
    // gio starts an entry as the desktop does (in a terminal, over D-Bus, with a start-up notice).
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (!gio.isEmpty())
        return { gio, QStringLiteral("launch"), entry.path };
    std::optional<QStringList> command = entry.command();
    if (!command)
        throw PlatformError("cannot read the command of " + entry.path.toStdString());
    if (entry.terminal) {
        const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
        if (terminal.isEmpty())
            throw PlatformError("no terminal for " + entry.path.toStdString());
        command->prepend(QStringLiteral("-e"));
        command->prepend(terminal);
    }
    // A bare program name is looked up on PATH, as the desktop would.
    if (!command->first().contains(QLatin1Char('/'))) {
        const QString program = QStandardPaths::findExecutable(command->first());
        if (program.isEmpty())
            throw PlatformError("not on PATH: " + command->first().toStdString());
        command->first() = program;
    }
    return *command;
}

void LinuxDesktop::start(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    qCDebug(lcProcess) << "start" << program << arguments;
    if (!QProcess::startDetached(program, arguments, workingDirectory))
        throw PlatformError("cannot start " + program.toStdString());
}

} // namespace ombrel::linux_platform
