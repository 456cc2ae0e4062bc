#pragma once

#include "assistant/modAssistant.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "foundation/TickCount.h"
#include "platform/NotificationIcon.h"
#include "platform/OpticalDrive.h"
#include "platform/OptionsWindow.h"
#include "platform/Processes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel {

// What the CD supervision asks of the options window's logic above it.
class CdWindowRequests
{
public:
    virtual ~CdWindowRequests() = default;
    // Shows the window on the Video CD tab, with the focus: a Video CD is about to play.
    virtual void showVideoCdTab() = 0;
    // Hides the window: playback starts.
    virtual void hideWindow() = 0;
};

// The CD supervision, Video CD playback and the tray.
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
    // The tick's CD supervision.
    void PollCD();
    void DetectCDDrive();
    // "NO_CD", "CD", "VCD", or empty when the disc lists nothing. Changes nothing.
    std::string ClassifyDisc(const std::string &drive);
    void ShowDiscStatus();
    void FillVCDFileList();

    // Video CD playback
    ProcessHandle PlayerProcess = 0;
    std::int16_t PlayIndex = 0;
    // Plays the selected entry of the file list.
    void PlayVCDFile();
    // Starts the next file when the player has ended, or opens the tray after the last one.
    void WatchPlayer();
    // Selects an entry of the file list (-1 none); throws std::out_of_range beyond the list.
    void selectEntry(int index);
    // Number of entries in the file list.
    int fileCount() const { return static_cast<int>(m_files.size()); }
    const std::vector<std::string> &files() const { return m_files; }
    int selectedEntry() const { return m_selected; }

    // Tray control
    bool TrayOpenedByProgram = false;
    std::int32_t CloseTrayAtTick = 0;
    void CDTrayDoor(bool open);
    // Closes a tray the program opened, ten ticks after the supervision first saw it open.
    void AutoCloseTray();
    // Change handling of chkCloseAfterEjection.
    void onCloseAfterEjectionChanged();

private:
    // Linux drives have no letter: the drive's short name stands for it when spoken.
    const std::string &driveLetter() const { return CDDrive; }
    void showDesignState();
    void clearFileList();
    void setPlayControls(bool enabled);

    Context &m_context;
    const TickCount &m_tickCount;
    const OptionsState &m_options;
    modAssistant &m_assistant;
    CdWindowRequests &m_windowRequests;
    Ports m_ports;
    std::vector<std::string> m_files;
    int m_selected = -1;
    // Mirrors whether cmdEjectCD is enabled: the record that a drive was found and reacted to.
    bool m_trayControlsEnabled = false;
    // An automatic close is announcing or waiting; ticks nested in its wait must not start another.
    bool m_autoCloseUnderWay = false;
};

} // namespace ombrel
