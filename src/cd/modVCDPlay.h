#pragma once

#include "platform/Processes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel {

class Ombrel;

// The CD supervision, Video CD playback and the tray.
class modVCDPlay
{
public:
    explicit modVCDPlay(Ombrel &app);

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
    void SelectEntry(int index);
    // Number of entries in the file list.
    int FileCount() const { return static_cast<int>(m_files.size()); }
    const std::vector<std::string> &Files() const { return m_files; }
    int SelectedEntry() const { return m_selected; }

    // Tray control
    bool TrayOpenedByProgram = false;
    std::int32_t CloseTrayAtTick = 0;
    void CDTrayDoor(bool open);
    // Closes a tray the program opened, ten ticks after the supervision first saw it open.
    void AutoCloseTray();
    // Change handling of chkCloseAfterEjection.
    void OnCloseAfterEjectionChanged();

private:
    // Linux drives have no letter: the drive's short name stands for it when spoken.
    const std::string &DriveLetter() const { return CDDrive; }
    void ShowDesignState();
    void ClearFileList();
    void SetPlayControls(bool enabled);

    Ombrel &m_app;
    std::vector<std::string> m_files;
    int m_selected = -1;
    // Mirrors whether cmdEjectCD is enabled: the record that a drive was found and reacted to.
    bool m_trayControlsEnabled = false;
    // An automatic close is announcing or waiting; ticks nested in its wait must not start another.
    bool m_autoCloseUnderWay = false;
};

} // namespace ombrel
