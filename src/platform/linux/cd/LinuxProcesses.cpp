#include "platform/linux/cd/LinuxProcesses.h"

#include "platform/linux/base/LinuxLog.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace ombrel::linux_platform {

// One file being played: the reader's output is the player's input.
struct LinuxProcesses::Player
{
    QProcess reader;
    QProcess player;

    bool ended()
    {
        // Lets Qt notice an end that the event loop has not handled yet; never blocks.
        if (player.state() != QProcess::NotRunning)
            player.waitForFinished(0);
        return player.state() == QProcess::NotRunning;
    }
    // The player ended with an error, or the reader could not read the file.
    bool failed() const
    {
        if (player.error() == QProcess::FailedToStart || reader.error() == QProcess::FailedToStart)
            return true;
        if (player.exitStatus() == QProcess::CrashExit || player.exitCode() != 0)
            return true;
        return reader.state() == QProcess::NotRunning && reader.exitStatus() == QProcess::NormalExit
            && reader.exitCode() != 0;
    }
    // True once the reader has ended; a reader still feeding an ended player is killed, never waited for.
    bool readerGone()
    {
        if (reader.state() != QProcess::NotRunning)
            reader.waitForFinished(0);
        if (reader.state() == QProcess::NotRunning)
            return true;
        reader.kill();
        return false;
    }
    // Ends both at once, for a start that failed.
    void stopBoth()
    {
        player.kill();
        player.waitForFinished(1000);
        reader.kill();
        reader.waitForFinished(1000);
    }
};

LinuxProcesses::LinuxProcesses(std::optional<CdSource> source, PlayerSettings settings)
    : m_source(std::move(source))
    , m_settings(std::move(settings))
{
}

LinuxProcesses::~LinuxProcesses()
{
    // A player still running is left to the viewer, but its reader ends with the program: the player
    // plays what it has and ends at the end of its input, rather than wait for a stream that nobody
    // would stop.
    for (auto &entry : m_players) {
        Player &player = *entry.second;
        if (player.reader.state() != QProcess::NotRunning) {
            player.reader.kill();
            player.reader.waitForFinished(1000);
        }
        // Destroying a process that still runs would wait for it.
        if (!player.ended() || player.reader.state() != QProcess::NotRunning)
            (void)entry.second.release();
    }
}

QStringList LinuxProcesses::playerCommand(
    const QString &mpv, const QString &vlc, const QString &title, const QStringList &extraOptions)
{
    if (!mpv.isEmpty())
        return QStringList { mpv, QStringLiteral("--no-terminal"), QStringLiteral("--force-media-title=") + title }
        + extraOptions + QStringList { QStringLiteral("-") };
    if (!vlc.isEmpty())
        return QStringList { vlc, QStringLiteral("--play-and-exit"), QStringLiteral("--meta-title=") + title }
        + extraOptions + QStringList { QStringLiteral("-") };
    return {};
}

bool LinuxProcesses::playerFound()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty()
        || !QStandardPaths::findExecutable(QStringLiteral("vlc")).isEmpty();
}

ProcessHandle LinuxProcesses::launchPlayer(const std::string &, const std::string &fileName)
{
    sweep();
    const QString title = QString::fromStdString(fileName);
    QStringList command = playerCommand(QStandardPaths::findExecutable(QStringLiteral("mpv")),
        QStandardPaths::findExecutable(QStringLiteral("vlc")), title, m_settings.extraOptions);
    if (!m_source || fileName.empty() || command.isEmpty() || !QFileInfo(m_settings.reader).isExecutable()) {
        qCDebug(lcProcess) << "nothing to play" << title;
        return 0;
    }
    auto started = std::make_unique<Player>();
    started->reader.setStandardOutputProcess(&started->player);
    started->reader.setStandardInputFile(QProcess::nullDevice());
    started->player.setStandardOutputFile(QProcess::nullDevice());
    started->player.setStandardErrorFile(QProcess::nullDevice());
    // Should the program end without its destructors (SIGKILL, a crash), the kernel ends the reader; and
    // should it have ended before the reader asked for that, the reader does not start.
    const pid_t parent = ::getpid();
    started->reader.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
    });

    started->reader.start(m_settings.reader, { QString::fromStdString(m_source->path), title });
    const QString program = command.takeFirst();
    started->player.start(program, command);
    // Not waited for: a start that fails later makes the player's end a failure (state()).
    if (started->player.state() == QProcess::NotRunning || started->reader.state() == QProcess::NotRunning) {
        qCDebug(lcProcess) << "cannot start" << program << "or" << m_settings.reader;
        started->stopBoth();
        return 0;
    }
    qCDebug(lcProcess) << "playing" << title << "with" << program << "pid" << started->player.processId();
    const ProcessHandle handle = m_next++;
    m_players.emplace(handle, std::move(started));
    return handle;
}

PlayerState LinuxProcesses::state(ProcessHandle handle)
{
    const auto found = m_players.find(handle);
    PlayerState state = PlayerState::Ended;
    if (found != m_players.end()) {
        Player &player = *found->second;
        // A player whose reader never started would wait for its stream for ever.
        if (player.reader.error() == QProcess::FailedToStart && !player.ended())
            player.player.kill();
        if (!player.ended())
            state = PlayerState::Running;
        else if (player.failed()) {
            // The reader's message says why, for the log.
            player.reader.waitForFinished(0);
            qCDebug(lcProcess) << "the player failed: exit" << player.player.exitCode() << "reader exit"
                               << player.reader.exitCode() << player.reader.readAllStandardError().trimmed();
            state = PlayerState::Failed;
        }
    }
    sweep();
    return state;
}

void LinuxProcesses::sweep()
{
    for (auto it = m_players.begin(); it != m_players.end();) {
        // Forgotten once both have ended, so that nothing is left to reap.
        if (it->second->ended() && it->second->readerGone()) {
            it = m_players.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ombrel::linux_platform
