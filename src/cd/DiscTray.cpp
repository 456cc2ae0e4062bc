// The CD tray: opened and closed on request, and closed again automatically after the program opened it.
#include "cd/ProcessWatch.h"
#include "cd/modVCDPlay.h"
#include "foundation/Wait.h"
#include "helpers/ScopeGuard.h"

namespace ombrel {

void modVCDPlay::CDTrayDoor(bool open)
{
    modAssistant &assistant = m_assistant;
    if (IsProcessRunning(m_ports.processes, PlayerProcess)) {
        if (open)
            assistant.Speak("Can Not Eject CD ROM, because VCD is still playing in your computer.",
                "Can not eject CD ROM, because VCD is still playing in your computer.");
        else
            assistant.Speak("CD tray is already closed.", "CD tray is already closed.");
        return;
    }
    if (!m_trayControlsEnabled) {
        assistant.Speak("Unable to find CD drive in your computer.", "");
        Wait(m_context, 0, 3);
        return;
    }
    assistant.Speak(open ? "Ejecting CD Tray" : "Closing CD Tray", "");
    Wait(m_context, 0, 3);
    m_context.trace(LogCategory::Cd, std::string(open ? "open" : "close") + " tray of " + CDDrive);
    m_ports.drive.setDoor(CDDrive, open);
    TrayOpenedByProgram = open;
}

void modVCDPlay::AutoCloseTray()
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

void modVCDPlay::onCloseAfterEjectionChanged()
{
    TrayOpenedByProgram = false;
    // A countdown from before the change starts over with the next opening, ten ticks after it is seen.
    if (!m_autoCloseUnderWay)
        CloseTrayAtTick = 0;
}

} // namespace ombrel
