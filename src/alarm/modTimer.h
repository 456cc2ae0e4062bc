#pragma once

#include "base/StartingTexts.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>

namespace ombrel {

class Ombrel;

// The time-of-day alarm and the system actions it and the popup menu start.
class modTimer
{
public:
    explicit modTimer(Ombrel &app)
        : m_app(app)
    {
    }

    // Clock text of the alarm time minus one minute; the tick warns when the clock shows it.
    std::string WarningTime;

    // Change handling of chkEnableTimer.
    void OnEnableTimerChanged();
    void UpdateTimerState();
    void ArmAlarm();
    void CheckAlarm();
    // The Browse button.
    void Browse();

    // The caption of lblTimer: the armed alarm time as clock text.
    const std::string &TimerCaption() const { return m_timerCaption; }

    // System actions
    void MenuShutdown();
    void MenuReboot();
    void ShutdownSystem(std::int16_t pause);
    void RebootSystem(std::int16_t pause);
    void OpenApplication();

    // The Cancel of the alarm's notice: releases the toggle as a click on it does.
    void CancelFromNotice();

private:
    void SetTimerCaption(const std::string &caption);
    void ShowNotice(std::int16_t action);
    void WithdrawNotice();

    Ombrel &m_app;
    // The label's caption as the window is built, before any arming.
    std::string m_timerCaption = kStartingClockText;
    // True while a refused time is being announced: the toggle still reads pressed then, but no
    // alarm has been armed by it.
    bool m_refusing = false;
    // The armed time, for the notice's text.
    TimeOfDay m_alarmTime;
    // True from the warning's notice until it is withdrawn.
    bool m_noticeShown = false;
};

} // namespace ombrel
