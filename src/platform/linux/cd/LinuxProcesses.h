#pragma once

#include "platform/Processes.h"
#include "platform/linux/cd/CdSource.h"

#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class QProcess;

namespace ombrel::linux_platform {

// How the media player is started.
struct PlayerSettings
{
    // The program that writes one Video CD file's MPEG stream to its standard output.
    QString reader;
    // Options given to the player before the stream ("--vo=null" in tests).
    QStringList extraOptions;
};

// Plays Video CD files one at a time: the reader feeds the file's stream through a pipe into mpv, or
// VLC when there is no mpv, both found on PATH. The player's end is the end of the file; an end with an
// error, or a start that failed, is a failure. Nothing waits for a process: Qt reaps both as soon as
// they end. A reader never outlives the program; a player does, until the end of what it was fed.
class LinuxProcesses final : public Processes
{
public:
    LinuxProcesses(std::optional<CdSource> source, PlayerSettings settings);
    ~LinuxProcesses() override;

    bool playerFound() override;
    ProcessHandle launchPlayer(const std::string &drive, const std::string &fileName) override;
    PlayerState state(ProcessHandle handle) override;

    // The player's program and arguments for a stream on standard input; empty when none is installed.
    static QStringList playerCommand(
        const QString &mpv, const QString &vlc, const QString &title, const QStringList &extraOptions);
    // Players started and not yet forgotten: the player or its reader may still run.
    int watchedCount() const { return static_cast<int>(m_players.size()); }

private:
    struct Player;
    // Forgets every player that has ended, releasing its processes.
    void sweep();

    std::optional<CdSource> m_source;
    PlayerSettings m_settings;
    std::map<ProcessHandle, std::unique_ptr<Player>> m_players;
    ProcessHandle m_next = 1;
};

} // namespace ombrel::linux_platform
