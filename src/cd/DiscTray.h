#pragma once

#include "assistant/modAssistant.h"
#include "foundation/Context.h"
#include "foundation/TickCount.h"
#include "platform/NotificationIcon.h"
#include "platform/OpticalDrive.h"
#include "platform/OptionsWindow.h"
#include "platform/Processes.h"

#include <cstdint>
#include <string>

namespace ombrel {

// The disc tray: opened and closed on request, and closed again automatically after the program opened it.
class DiscTray
{
public:
    // The ports the tray reaches: its buttons, its menu items, the drive's door, the player.
    struct Ports
    {
        OptionsWindow &window;
        NotificationIcon &icon;
        OpticalDrive &drive;
        Processes &processes;
    };

    // drive is the supervised drive's name (CDDrive); playerProcess the handle of the player started last
    // (PlayerProcess), which a request that finds the player ended clears.
    DiscTray(Context &context, const TickCount &tickCount, modAssistant &assistant, Ports ports,
        const std::string &drive, ProcessHandle &playerProcess);

    bool TrayOpenedByProgram = false;
    std::int32_t CloseTrayAtTick = 0;
    void CDTrayDoor(bool open);
    // Closes a tray the program opened, ten ticks after the supervision first saw it open.
    void AutoCloseTray();
    // Change handling of chkCloseAfterEjection.
    void onCloseAfterEjectionChanged();
    // Opens the tray after the last file of a Video CD; counted as the program's opening even when refused.
    void openAfterLastFile();
    // Enables the tray's buttons and menu items for the rest of the run: a drive was found and reacted to.
    void enableControls();

private:
    Context &m_context;
    const TickCount &m_tickCount;
    modAssistant &m_assistant;
    Ports m_ports;
    const std::string &m_drive;
    ProcessHandle &m_playerProcess;
    // Mirrors whether cmdEjectCD is enabled: the record that a drive was found and reacted to.
    bool m_controlsEnabled = false;
    // An automatic close is announcing or waiting; ticks nested in its wait must not start another.
    bool m_autoCloseUnderWay = false;
};

} // namespace ombrel
