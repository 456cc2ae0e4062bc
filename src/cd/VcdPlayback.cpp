// Video CD playback: the player is started on one file at a time and watched once per tick.
#include "cd/ProcessWatch.h"
#include "cd/modVCDPlay.h"
#include "shell/Ombrel.h"
#include "shell/Wait.h"

#include <stdexcept>

namespace ombrel {

void modVCDPlay::SelectEntry(int index)
{
    if (index < -1 || index >= FileCount())
        throw std::out_of_range("no entry " + std::to_string(index) + " in the file list");
    m_selected = index;
    m_app.platform.window.setCurrentIndex(Control::lstVCDFiles, index);
}

void modVCDPlay::PlayVCDFile()
{
    Platform &p = m_app.platform;
    const OptionsState &options = m_app.options;
    if (!p.processes.playerFound()) {
        m_app.assistant.Speak("No Windows Media Player is found in your computer to play.", "");
        return;
    }
    const std::string fileName = m_selected >= 0 ? m_files.at(static_cast<std::size_t>(m_selected)) : std::string();
    if (options.checked(Control::chkHideAfterPlay)) {
        // The disc announcement already said it for the first file of an auto-play run.
        if (options.value(Control::chkAutoPlayVCD) == 0 || PlayIndex >= 1)
            m_app.assistant.Speak("Playing in Windows Media Player.", "");
        Wait(m_app, 0, 3);
        m_app.main.HideWindow();
    }
    ++PlayIndex;
    m_app.trace(LogCategory::Cd, "play " + CDDrive + " " + fileName);
    PlayerProcess = LaunchProcess(p.processes, CDDrive, fileName);
    if (PlayerProcess == 0)
        m_app.trace(LogCategory::Cd, "the player did not start on " + fileName);
}

void modVCDPlay::WatchPlayer()
{
    try {
        if (PlayerProcess == 0)
            return;
        bool failed = false;
        if (IsProcessRunning(m_app.platform.processes, PlayerProcess, &failed))
            return;
        if (failed) {
            // The same fault would meet every later file: the run stops here, the tray stays shut.
            m_app.trace(LogCategory::Cd, "the player failed on file " + std::to_string(PlayIndex) + "; run stopped");
            return;
        }
        m_app.trace(LogCategory::Cd, "player ended after " + std::to_string(PlayIndex) + " file(s)");
        if (PlayIndex == FileCount()) {
            CDTrayDoor(true);
            TrayOpenedByProgram = true;
            PlayIndex = 0;
        } else {
            SelectEntry(PlayIndex);
            PlayVCDFile();
        }
    } catch (const std::exception &error) {
        // A list that a disc change emptied or shortened ends the run quietly.
        m_app.trace(LogCategory::Cd, std::string("watch stopped: ") + error.what());
        PlayerProcess = 0;
    }
}

} // namespace ombrel
