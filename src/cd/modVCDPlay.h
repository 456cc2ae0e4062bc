#pragma once

#include "platform/Processes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel {

class Ombrel;

// The CD supervision, Video CD playback and the tray.
class modVCDPlay {
public:
    explicit modVCDPlay(Ombrel &app)
        : m_app(app)
    {
    }

    // Drive detection and disc status
    std::string CDDrive;
    std::string LastDiscKind;
    void PollCD();

    // Video CD playback
    ProcessHandle PlayerProcess = 0;
    std::int16_t PlayIndex = 0;
    void PlayVCDFile();
    // The user selected an entry of the file list.
    void SelectEntry(int index);
    // Number of entries in the file list.
    int FileCount() const { return static_cast<int>(m_files.size()); }

    // Tray control
    bool TrayOpenedByProgram = false;
    std::int32_t CloseTrayAtTick = 0;
    void CDTrayDoor(bool open);
    // Change handling of chkCloseAfterEjection.
    void OnCloseAfterEjectionChanged();

private:
    Ombrel &m_app;
    std::vector<std::string> m_files;
    int m_selected = -1;
};

} // namespace ombrel
