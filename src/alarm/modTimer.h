#pragma once

#include <cstdint>
#include <string>

namespace ombrel {

class Ombrel;

// The time-of-day alarm and the system actions it and the popup menu start.
class modTimer {
public:
    explicit modTimer(Ombrel &app)
        : m_app(app)
    {
    }

    std::string WarningTime;

    // Change handling of chkEnableTimer.
    void OnEnableTimerChanged();
    void UpdateTimerState();
    void ArmAlarm();
    void CheckAlarm();
    // The Browse button.
    void Browse();

    // System actions
    void MenuShutdown();
    void MenuReboot();
    void ShutdownSystem(std::int16_t pause);
    void RebootSystem(std::int16_t pause);
    void OpenApplication();

private:
    Ombrel &m_app;
};

} // namespace ombrel
