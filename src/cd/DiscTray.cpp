#include "cd/DiscTray.h"

#include "cd/ProcessWatch.h"
#include "foundation/Wait.h"
#include "helpers/ScopeGuard.h"

namespace ombrel {

DiscTray::DiscTray(Context &context, const TickCount &tickCount, modAssistant &assistant, Ports ports,
    const std::string &drive, ProcessHandle &playerProcess)
    : m_context(context)
    , m_tickCount(tickCount)
    , m_assistant(assistant)
    , m_ports(ports)
    , m_drive(drive)
    , m_playerProcess(playerProcess)
{
}

void DiscTray::CDTrayDoor(bool open)
{
    modAssistant &assistant = m_assistant;
    if (IsProcessRunning(m_ports.processes, m_playerProcess)) {
        if (open)
            assistant.Speak("Can Not Eject CD ROM, because VCD is still playing in your computer.",
                "Can not eject CD ROM, because VCD is still playing in your computer.");
        else
            assistant.Speak("CD tray is already closed.", "CD tray is already closed.");
        return;
    }
    if (!m_controlsEnabled) {
        assistant.Speak("Unable to find CD drive in your computer.", "");
        Wait(m_context, 0, 3);
        return;
    }
    assistant.Speak(open ? "Ejecting CD Tray" : "Closing CD Tray", "");
    Wait(m_context, 0, 3);
    m_context.trace(LogCategory::Cd, std::string(open ? "open" : "close") + " tray of " + m_drive);
    m_ports.drive.setDoor(m_drive, open);
    TrayOpenedByProgram = open;
}

void DiscTray::AutoCloseTray()
{
    if (m_autoCloseUnderWay)
        return;
    const std::int32_t now = m_tickCount.longTimerTime;
    if (CloseTrayAtTick == 0)
        CloseTrayAtTick = now + 10;
    if (now < CloseTrayAtTick)
        return;
    // Ticks handled during the close's wait still see the mark reached and the tray open.
    const ScopeGuard closed([this] {
        CloseTrayAtTick = 0;
        m_autoCloseUnderWay = false;
    });
    m_autoCloseUnderWay = true;
    CDTrayDoor(false);
}

void DiscTray::onCloseAfterEjectionChanged()
{
    TrayOpenedByProgram = false;
    // A countdown from before the change starts over with the next opening, ten ticks after it is seen.
    if (!m_autoCloseUnderWay)
        CloseTrayAtTick = 0;
}

void DiscTray::openAfterLastFile()
{
    CDTrayDoor(true);
    // Set even when a guard refused the opening, so that the automatic close follows the run either way.
    TrayOpenedByProgram = true;
}

void DiscTray::enableControls()
{
    m_ports.window.setEnabled(Control::cmdCloseCD, true);
    m_ports.window.setEnabled(Control::cmdEjectCD, true);
    m_controlsEnabled = true;
    m_ports.icon.setMenuItemEnabled(MenuItem::mnuEjectCD, true);
    m_ports.icon.setMenuItemEnabled(MenuItem::mnuCloseCD, true);
}

} // namespace ombrel
