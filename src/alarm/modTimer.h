#pragma once

#include "assistant/modAssistant.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "foundation/TickCount.h"
#include "foundation/TimeOfDayWatch.h"
#include "helpers/StartingTexts.h"
#include "platform/AlarmNotice.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/LocaleFormat.h"
#include "platform/OptionsWindow.h"
#include "platform/SystemActions.h"
#include "platform/Types.h"
#include "settings/modSettings.h"

#include <cstdint>
#include <string>

namespace ombrel {

// The time-of-day alarm and the system actions it and the popup menu start.
class modTimer
{
public:
    // The ports the alarm reaches.
    struct Ports
    {
        OptionsWindow &window;
        Clock &clock;
        LocaleFormat &locale;
        Dialogs &dialogs;
        AlarmNotice &notice;
        SystemActions &system;
        Desktop &desktop;
    };

    modTimer(Context &context, const TickCount &tickCount, OptionsState &options, modSettings &settings,
        modAssistant &assistant, Ports ports)
        : m_context(context)
        , m_tickCount(tickCount)
        , m_options(options)
        , m_settings(settings)
        , m_assistant(assistant)
        , m_ports(ports)
    {
    }

    // Clock text of the alarm time minus one minute; the tick warns when the clock shows it.
    std::string WarningTime;

    // Change handling of chkEnableTimer.
    void onEnableTimerChanged();
    void UpdateTimerState();
    void ArmAlarm();
    void CheckAlarm();
    // The Browse button.
    void browse();

    // The caption of lblTimer: the armed alarm time as clock text.
    const std::string &alarmCaption() const { return m_alarmCaption; }
    // True while an alarm is armed: the toggle pressed, and not for a time being refused.
    bool armed() const { return m_options.checked(Control::chkEnableTimer) && !m_refusing; }

    // System actions
    void menuShutdown();
    void menuReboot();
    void ShutdownSystem(std::int16_t pause);
    void RebootSystem(std::int16_t pause);
    void OpenApplication();

    // The Cancel of the alarm's notice: releases the toggle as a click on it does.
    void cancelFromNotice();

private:
    void setAlarmCaption(const std::string &caption);
    void warn();
    void showNotice(std::int16_t action);
    void withdrawNotice();

    Context &m_context;
    const TickCount &m_tickCount;
    OptionsState &m_options;
    modSettings &m_settings;
    modAssistant &m_assistant;
    Ports m_ports;
    // The label's caption as the window is built, before any arming.
    std::string m_alarmCaption = kStartingClockText;
    // True while a refused time is being announced: the toggle still reads pressed then, but no
    // alarm has been armed by it.
    bool m_refusing = false;
    // The armed time, for the notice's text.
    TimeOfDay m_alarmTime;
    // True from the warning's notice until it is withdrawn.
    bool m_noticeShown = false;
    // The clock as the checks of this arming saw it.
    TimeOfDayWatch m_watch;
};

} // namespace ombrel
