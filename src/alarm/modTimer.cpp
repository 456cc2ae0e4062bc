#include "alarm/modTimer.h"

#include "base/ScopeGuard.h"
#include "shell/ClockText.h"
#include "shell/Ombrel.h"
#include "shell/Wait.h"

namespace ombrel {

namespace {

constexpr Rgb kRed { 255, 0, 0 };
constexpr Rgb kBlue { 0, 0, 255 };

// The same time of day one minute earlier; the minute borrows from the hour, the hour from the day.
TimeOfDay OneMinuteBefore(TimeOfDay time)
{
    if (--time.minute < 0) {
        time.minute = 59;
        if (--time.hour < 0)
            time.hour = 23;
    }
    return time;
}

} // namespace

void modTimer::OnEnableTimerChanged()
{
    UpdateTimerState();
    if (!m_app.settings.ApplyingSettings)
        m_app.settings.SettingsAction("Save Setting");
}

void modTimer::UpdateTimerState()
{
    // A notice belongs to one arming: any change of the toggle takes it away.
    WithdrawNotice();
    OptionsWindow &window = m_app.platform.window;
    if (m_app.options.on(Control::chkEnableTimer)) {
        window.setText(Control::chkEnableTimer, "Click Here To Disable Timer");
        window.setTextColor(Control::chkEnableTimer, kRed);
        ArmAlarm();
        return;
    }
    window.setText(Control::chkEnableTimer, "Click Here To Enable Timer");
    window.setTextColor(Control::chkEnableTimer, kBlue);
    window.setVisible(Control::txtTimer, true);
    window.setVisible(Control::lblTimer, false);
}

void modTimer::ArmAlarm()
{
    OptionsState &options = m_app.options;
    const std::optional<TimeOfDay> time = m_app.platform.locale.parseTime(options.text(Control::txtTimer));
    if (!time) {
        m_app.trace(LogCategory::Alarm, "refused \"" + options.text(Control::txtTimer) + "\"");
        {
            m_refusing = true;
            const ScopeGuard refused([this] { m_refusing = false; });
            m_app.assistant.Speak("Please Enter a Valid Time", "");
        }
        options.setValue(Control::chkEnableTimer, 0);
        return;
    }
    m_alarmTime = *time;
    options.setText(Control::txtTimer, ClockText(*time));
    WarningTime = ClockText(OneMinuteBefore(*time));
    SetTimerCaption(options.text(Control::txtTimer));
    m_app.platform.window.setVisible(Control::txtTimer, false);
    m_app.platform.window.setVisible(Control::lblTimer, true);
    m_app.trace(LogCategory::Alarm, "armed for " + m_timerCaption + ", warning at " + WarningTime);
    // No tick yet: this is the load at start, which arms silently.
    if (m_app.main.longTimerTime == 0)
        return;
    m_app.assistant.SpeakTime("Timer is set. at ", "Timer is set at : ", m_timerCaption, kTrue);
}

void modTimer::CheckAlarm()
{
    if (m_refusing)
        return;
    Clock &clock = m_app.platform.clock;
    OptionsState &options = m_app.options;
    if (ClockText(clock.localNow()) == WarningTime) {
        m_app.trace(LogCategory::Alarm, "warning");
        // Shown before the words, which may wait: the warning must be seen even with the character hidden
        // or the sound off.
        ShowNotice(options.SelectedTimerOption());
        switch (options.SelectedTimerOption()) {
        case 0:
            m_app.assistant.Speak("One minute before shut down", "One minute before shutdown");
            break;
        case 1:
            m_app.assistant.Speak("One minute before re boot", "One minute before reboot");
            break;
        case 2:
            m_app.assistant.Speak("One minute before opening application", "");
            break;
        default:
            break;
        }
    }
    if (ClockText(clock.localNow()) != m_timerCaption)
        return;
    const std::int16_t action = options.SelectedTimerOption();
    m_app.trace(LogCategory::Alarm, "alarm, action " + std::to_string(action));
    // Released (and saved) before the action, so this arming cannot fire again.
    options.setValue(Control::chkEnableTimer, 0);
    switch (action) {
    case 0:
        ShutdownSystem(3);
        break;
    case 1:
        RebootSystem(3);
        break;
    case 2:
        OpenApplication();
        break;
    default:
        break;
    }
}

void modTimer::Browse()
{
    const std::optional<std::string> fileName = m_app.platform.dialogs.openFileName();
    // A cancelled dialog changes nothing: the path and the chosen action stay as they were.
    if (!fileName)
        return;
    m_app.options.setText(Control::txtApplicationPath, *fileName);
    m_app.options.selectTimerOption(2);
}

void modTimer::MenuShutdown()
{
    if (!m_app.platform.dialogs.askYesNo("Are you sure, you want to shutdown your system?", kTitle))
        return;
    ShutdownSystem(5);
}

void modTimer::MenuReboot()
{
    if (!m_app.platform.dialogs.askYesNo("Are you sure, you want to reboot your system?", kTitle))
        return;
    RebootSystem(5);
}

void modTimer::ShutdownSystem(std::int16_t pause)
{
    m_app.assistant.Speak("Shutting down your system now.", "");
    Wait(m_app, 0, pause);
    m_app.trace(LogCategory::Alarm, "shutdown");
    m_app.platform.system.shutdown();
}

void modTimer::RebootSystem(std::int16_t pause)
{
    m_app.assistant.Speak("Re booting your system now.", "Rebooting your system now.");
    Wait(m_app, 0, pause);
    m_app.trace(LogCategory::Alarm, "reboot");
    m_app.platform.system.reboot();
}

void modTimer::OpenApplication()
{
    m_app.assistant.Speak("Opening application now.", "");
    const std::string &path = m_app.options.text(Control::txtApplicationPath);
    m_app.trace(LogCategory::Alarm, "open \"" + path + "\"");
    m_app.platform.desktop.openApplication(path);
}

void modTimer::CancelFromNotice()
{
    // A late answer, after the alarm has fired or been released, changes nothing.
    if (!m_app.options.on(Control::chkEnableTimer))
        return;
    m_app.trace(LogCategory::Alarm, "cancelled from the notice");
    m_app.options.setValue(Control::chkEnableTimer, 0);
}

void modTimer::ShowNotice(std::int16_t action)
{
    LocalDateTime when = m_app.platform.clock.localNow();
    when.hour = m_alarmTime.hour;
    when.minute = m_alarmTime.minute;
    when.second = m_alarmTime.second;
    when.millisecond = 0;
    const std::string at = m_app.platform.locale.timeText(when);
    switch (action) {
    case 0:
        m_app.platform.notice.show("One minute before shutdown", "Your system shuts down at " + at + ".");
        break;
    case 1:
        m_app.platform.notice.show("One minute before reboot", "Your system restarts at " + at + ".");
        break;
    case 2: {
        const std::string &path = m_app.options.text(Control::txtApplicationPath);
        m_app.platform.notice.show("One minute before opening application",
            (path.empty() ? std::string("The application") : "\"" + path + "\"") + " opens at " + at + ".");
        break;
    }
    default:
        return;
    }
    m_noticeShown = true;
}

void modTimer::WithdrawNotice()
{
    if (!m_noticeShown)
        return;
    m_noticeShown = false;
    m_app.platform.notice.withdraw();
}

void modTimer::SetTimerCaption(const std::string &caption)
{
    m_timerCaption = caption;
    m_app.platform.window.setText(Control::lblTimer, caption);
}

} // namespace ombrel
