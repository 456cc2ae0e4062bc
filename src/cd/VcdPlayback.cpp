/*
 * Plays the files of a Video CD one after another. fillFileList loads the list and resets
 * PlayIndex. PlayVCDFile starts the player on the selected entry and counts it. WatchPlayer,
 * polled by its owner, starts the next entry once the player has ended, or hands over to the tray
 * after the last one. The drive name and player handle are references shared with the tray, so a
 * handle cleared here is seen there too.
 */
#include "cd/VcdPlayback.h"

#include "cd/ProcessWatch.h"
#include "foundation/Wait.h"

#include <stdexcept>
#include <utility>

namespace ombrel {

VcdPlayback::VcdPlayback(Context &context, const OptionsState &options, modAssistant &assistant,
    CdWindowRequests &window, Ports ports, const std::string &drive, ProcessHandle &playerProcess, DiscTray &tray)
    : m_context(context)
    , m_options(options)
    , m_assistant(assistant)
    , m_windowRequests(window)
    , m_ports(ports)
    , m_drive(drive)
    , m_playerProcess(playerProcess)
    , m_tray(tray)
{
}

void VcdPlayback::clearFileList()
{
    m_files.clear();
    // With -1, PlayVCDFile starts the player on an empty file name until a new list selects an
    // entry.
    m_selected = -1;
    m_ports.window.setItems(Control::lstVCDFiles, m_files);
}

void VcdPlayback::fillFileList(std::vector<std::string> files)
{
    m_files = std::move(files);
    m_ports.window.setItems(Control::lstVCDFiles, m_files);
    // PlayIndex counts the files started in this run; resetting it makes WatchPlayer's end test
    // compare against the new list.
    PlayIndex = 0;
    if (!m_files.empty())
        selectEntry(0);
    else
        m_ports.window.setCurrentIndex(Control::lstVCDFiles, -1);
}

void VcdPlayback::selectEntry(int index)
{
    // -1 stands for no selection; with 3 entries, both 3 and -2 throw.
    if (index < -1 || index >= fileCount())
        throw std::out_of_range("no entry " + std::to_string(index) + " in the file list");
    m_selected = index;
    m_ports.window.setCurrentIndex(Control::lstVCDFiles, index);
}

void VcdPlayback::PlayVCDFile()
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
    // Raised before the launch, so a start that fails still counts as a file played.
    ++PlayIndex;
    m_context.trace(LogCategory::Cd, "play " + m_drive + " " + fileName);
    // A 0 handle gives WatchPlayer nothing to watch, so a failed start ends the run without
    // opening the tray.
    m_playerProcess = LaunchProcess(processes, m_drive, fileName);
    if (m_playerProcess == 0)
        m_context.trace(LogCategory::Cd, "the player did not start on " + fileName);
}

void VcdPlayback::WatchPlayer()
{
    try {
        if (m_playerProcess == 0)
            return;
        bool failed = false;
        if (IsProcessRunning(m_ports.processes, m_playerProcess, &failed))
            return;
        if (failed) {
            // The same fault would meet every later file: the run stops here, the tray stays shut.
            m_context.trace(
                LogCategory::Cd, "the player failed on file " + std::to_string(PlayIndex) + "; run stopped");
            return;
        }
        m_context.trace(LogCategory::Cd, "player ended after " + std::to_string(PlayIndex) + " file(s)");
        // PlayIndex is the number of files started: with 3 files, the third player's end gives 3
        // == 3 and opens the tray; after the first, index 1 selects the second entry.
        if (PlayIndex == fileCount()) {
            m_tray.openAfterLastFile();
            PlayIndex = 0;
        } else {
            // Throws if a disc change left the list shorter than PlayIndex; the catch below turns
            // that into the end of the run.
            selectEntry(PlayIndex);
            PlayVCDFile();
        }
    } catch (const std::exception &error) {
        // A list that a disc change emptied or shortened ends the run quietly.
        m_context.trace(LogCategory::Cd, std::string("watch stopped: ") + error.what());
        // A cleared handle makes later calls return at once, so nothing more is watched.
        m_playerProcess = 0;
    }
}

} // namespace ombrel
