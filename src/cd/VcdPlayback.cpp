// Video CD playback: the player is started on one file at a time and watched once per tick.
#include "cd/ProcessWatch.h"
#include "cd/modVCDPlay.h"
#include "foundation/Wait.h"

#include <stdexcept>

namespace ombrel {

void modVCDPlay::selectEntry(int index)
{
    if (index < -1 || index >= fileCount())
        throw std::out_of_range("no entry " + std::to_string(index) + " in the file list");
    m_selected = index;
    m_ports.window.setCurrentIndex(Control::lstVCDFiles, index);
}

void modVCDPlay::PlayVCDFile()
{
    Processes &processes = m_ports.processes;
    const OptionsState &options = m_options;
    if (!processes.playerFound()) {
        m_assistant.Speak("No Windows Media Player is found in your computer to play.", "");
        return;
    }
    const std::string fileName = m_selected >= 0 ? m_files.at(static_cast<std::size_t>(m_selected)) : std::string();
    if (options.checked(Control::chkHideAfterPlay)) {
        // The disc announcement already said it for the first file of an auto-play run.
        if (options.value(Control::chkAutoPlayVCD) == 0 || PlayIndex >= 1)
            m_assistant.Speak("Playing in Windows Media Player.", "");
        Wait(m_context, 0, 3);
        m_windowRequests.hideWindow();
    }
    ++PlayIndex;
    m_context.trace(LogCategory::Cd, "play " + CDDrive + " " + fileName);
    PlayerProcess = LaunchProcess(processes, CDDrive, fileName);
    if (PlayerProcess == 0)
        m_context.trace(LogCategory::Cd, "the player did not start on " + fileName);
}

void modVCDPlay::WatchPlayer()
{
    try {
        if (PlayerProcess == 0)
            return;
        bool failed = false;
        if (IsProcessRunning(m_ports.processes, PlayerProcess, &failed))
            return;
        if (failed) {
            // The same fault would meet every later file: the run stops here, the tray stays shut.
            m_context.trace(
                LogCategory::Cd, "the player failed on file " + std::to_string(PlayIndex) + "; run stopped");
            return;
        }
        m_context.trace(LogCategory::Cd, "player ended after " + std::to_string(PlayIndex) + " file(s)");
        if (PlayIndex == fileCount()) {
            CDTrayDoor(true);
            TrayOpenedByProgram = true;
            PlayIndex = 0;
        } else {
            selectEntry(PlayIndex);
            PlayVCDFile();
        }
    } catch (const std::exception &error) {
        // A list that a disc change emptied or shortened ends the run quietly.
        m_context.trace(LogCategory::Cd, std::string("watch stopped: ") + error.what());
        PlayerProcess = 0;
    }
}

} // namespace ombrel
