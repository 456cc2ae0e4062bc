#pragma once

#include "assistant/modAssistant.h"
#include "cd/CdWindowRequests.h"
#include "cd/DiscTray.h"
#include "cd/VcdPlayback.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "foundation/TickCount.h"
#include "platform/NotificationIcon.h"
#include "platform/OpticalDrive.h"
#include "platform/OptionsWindow.h"
#include "platform/Processes.h"

#include <string>

namespace ombrel {

// The CD supervision: the drive, its disc's status, and the playback and tray it owns.
class modVCDPlay
{
public:
    // The ports the CD supervision reaches.
    struct Ports
    {
        OptionsWindow &window;
        NotificationIcon &icon;
        OpticalDrive &drive;
        Processes &processes;
    };

    modVCDPlay(Context &context, const TickCount &tickCount, const OptionsState &options, modAssistant &assistant,
        CdWindowRequests &window, Ports ports);

    // CDDrive when the computer has no optical drive.
    static constexpr const char *kNoDrive = "No_CD_Drive";

    // Drive detection and disc status
    std::string CDDrive;
    std::string LastDiscKind;
    // The player started last, 0 when none: playback starts and watches it, a tray request may find it ended.
    ProcessHandle PlayerProcess = 0;
    // The tick's CD supervision.
    void PollCD();
    void DetectCDDrive();
    // "NO_CD", "CD", "VCD", or empty when the disc lists nothing. Changes nothing.
    std::string ClassifyDisc(const std::string &drive);
    void ShowDiscStatus();
    void FillVCDFileList();

    DiscTray tray;
    VcdPlayback playback;

    // The requests of the window, the menu and the character's commands.
    void CDTrayDoor(bool open) { tray.CDTrayDoor(open); }
    void PlayVCDFile() { playback.PlayVCDFile(); }
    void selectEntry(int index) { playback.selectEntry(index); }
    int fileCount() const { return playback.fileCount(); }
    void onCloseAfterEjectionChanged() { tray.onCloseAfterEjectionChanged(); }

private:
    // Linux drives have no letter: the drive's short name stands for it when spoken.
    const std::string &driveLetter() const { return CDDrive; }
    void showDesignState();
    void setPlayControls(bool enabled);

    Context &m_context;
    const OptionsState &m_options;
    modAssistant &m_assistant;
    CdWindowRequests &m_windowRequests;
    Ports m_ports;
};

} // namespace ombrel
