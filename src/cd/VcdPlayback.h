#pragma once

#include "assistant/modAssistant.h"
#include "cd/CdWindowRequests.h"
#include "cd/DiscTray.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "platform/OptionsWindow.h"
#include "platform/Processes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel {

// Video CD playback: the file list, the player started on one file at a time and watched once per tick, and
// the tray opened after the last file.
class VcdPlayback
{
public:
    // The ports playback reaches: the file list, the player.
    struct Ports
    {
        OptionsWindow &window;
        Processes &processes;
    };

    // drive is the supervised drive's name (CDDrive); playerProcess the handle of the player started last
    // (PlayerProcess).
    VcdPlayback(Context &context, const OptionsState &options, modAssistant &assistant, CdWindowRequests &window,
        Ports ports, const std::string &drive, ProcessHandle &playerProcess, DiscTray &tray);

    std::int16_t PlayIndex = 0;
    // Plays the selected entry of the file list.
    void PlayVCDFile();
    // Starts the next file when the player has ended, or opens the tray after the last one.
    void WatchPlayer();

    // Empties the file list; nothing is selected.
    void clearFileList();
    // Shows a disc's files in the list; a run starts over from the first entry, selected if there is one.
    void fillFileList(std::vector<std::string> files);
    // Selects an entry of the file list (-1 none); throws std::out_of_range beyond the list.
    void selectEntry(int index);
    // Number of entries in the file list.
    int fileCount() const { return static_cast<int>(m_files.size()); }

private:
    Context &m_context;
    const OptionsState &m_options;
    modAssistant &m_assistant;
    CdWindowRequests &m_windowRequests;
    Ports m_ports;
    const std::string &m_drive;
    ProcessHandle &m_playerProcess;
    DiscTray &m_tray;
    std::vector<std::string> m_files;
    int m_selected = -1;
};

} // namespace ombrel
