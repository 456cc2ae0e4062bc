#include "alarm/modTimer.h"

#include "foundation/Wait.h"
#include "helpers/ClockText.h"
#include "helpers/ScopeGuard.h"

namespace ombrel {

namespace {

constexpr Rgb kRed { 255, 0, 0 };
constexpr Rgb kBlue { 0, 0, 255 };

// The same time of day one minute earlier; the minute borrows from the hour, the hour from the day.
TimeOfDay oneMinuteBefore(TimeOfDay time)
{
    if (--time.minute < 0) {
        time.minute = 59;
        if (--time.hour < 0)
            time.hour = 23;
    }
    return time;
}

int secondOfDay(const TimeOfDay &time)
{
    return TimeOfDayWatch::secondOfDay(time.hour, time.minute, time.second);
}

} // namespace

void modTimer::onEnableTimerChanged()
{
    UpdateTimerState();
    if (!m_settings.ApplyingSettings)
        m_settings.SettingsAction("Save Setting");
}

void modTimer::UpdateTimerState()
{
    // A notice belongs to one arming: any change of the toggle takes it away.
    withdrawNotice();
    OptionsWindow &window = m_ports.window;
    if (m_options.on(Control::chkEnableTimer)) {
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
    OptionsState &options = m_options;
    const std::optional<TimeOfDay> time = m_ports.locale.parseTime(options.text(Control::txtTimer));
    if (!time) {
        m_context.trace(LogCategory::Alarm, "refused \"" + options.text(Control::txtTimer) + "\"");
        {
            m_refusing = true;
            const ScopeGuard refused([this] { m_refusing = false; });
            m_assistant.Speak("Please Enter a Valid Time", "");
        }
        options.setValue(Control::chkEnableTimer, 0);
        return;
    }
    m_alarmTime = *time;
    // A time passed before the arming is no warning missed: an alarm armed within its last minute comes unwarned.
    m_watch.restart(m_ports.clock.nowMs() / 1000);
    options.setText(Control::txtTimer, clockText(*time));
    WarningTime = clockText(oneMinuteBefore(*time));
    setAlarmCaption(options.text(Control::txtTimer));
    m_ports.window.setVisible(Control::txtTimer, false);
    m_ports.window.setVisible(Control::lblTimer, true);
    m_context.trace(LogCategory::Alarm, "armed for " + m_alarmCaption + ", warning at " + WarningTime);
    // No tick yet: this is the load at start, which arms silently.
    if (m_tickCount.longTimerTime == 0)
        return;
    m_assistant.SpeakTime("Timer is set. at ", "Timer is set at : ", m_alarmCaption, kTrue);
}

void modTimer::CheckAlarm()
{
    using Seen = TimeOfDayWatch::Seen;
    if (m_refusing)
        return;
    Clock &clock = m_ports.clock;
    OptionsState &options = m_options;
    const LocalDateTime now = clock.localNow();
    m_watch.look(clock.nowMs() / 1000, TimeOfDayWatch::secondOfDay(now.hour, now.minute, now.second));
    const int warningOfDay = secondOfDay(oneMinuteBefore(m_alarmTime));
    const int alarmOfDay = secondOfDay(m_alarmTime);

    std::int64_t warningAgo = 0;
    const Seen warning = m_watch.seen(warningOfDay, &warningAgo);
    // The warning is there to come before the action: while the alarm is still ahead it is given late, however
    // far the clock jumped.
    const bool warningLate = warning == Seen::Late || (warning == Seen::Missed && warningAgo < 60);
    if ((clockText(clock.localNow()) == WarningTime || warningLate) && m_watch.firstTime(warningOfDay)) {
        if (warningLate)
            m_context.trace(LogCategory::Alarm, "warning comes " + std::to_string(warningAgo) + " s late");
        warn();
        // A tick nested in the warning's words may have fired the alarm already, or the user released it.
        if (!options.on(Control::chkEnableTimer) || m_refusing)
            return;
    }

    std::int64_t alarmAgo = 0;
    const Seen alarm = m_watch.seen(alarmOfDay, &alarmAgo);
    if (m_watch.longJump() && (alarm == Seen::Now || alarm == Seen::Missed)) {
        // No shutdown on waking from a suspend or after the clock was set forward: the moment is gone, and the
        // alarm stays armed for the same time the next day.
        m_context.trace(LogCategory::Alarm,
            "alarm passed " + std::to_string(alarmAgo) + " s ago in a jump of " + std::to_string(m_watch.jump())
                + " s: not carried out");
        withdrawNotice();
        return;
    }
    if (alarm == Seen::Late)
        m_context.trace(LogCategory::Alarm, "alarm comes " + std::to_string(alarmAgo) + " s late");
    else if (clockText(clock.localNow()) != m_alarmCaption)
        return;
    const std::int16_t action = options.SelectedTimerOption();
    m_context.trace(LogCategory::Alarm, "alarm, action " + std::to_string(action));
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

void modTimer::warn()
{
    OptionsState &options = m_options;
    m_context.trace(LogCategory::Alarm, "warning");
    // Shown before the words, which may wait: the warning must be seen even with the character hidden
    // or the sound off.
    showNotice(options.SelectedTimerOption());
    switch (options.SelectedTimerOption()) {
    case 0:
        m_assistant.Speak("One minute before shut down", "One minute before shutdown");
        break;
    case 1:
        m_assistant.Speak("One minute before re boot", "One minute before reboot");
        break;
    case 2:
        m_assistant.Speak("One minute before opening application", "");
        break;
    default:
        break;
    }
}

void modTimer::browse()
{
    const std::optional<std::string> fileName = m_ports.dialogs.openFileName();
    // A cancelled dialog changes nothing: the path and the chosen action stay as they were.
    if (!fileName)
        return;
    m_options.setText(Control::txtApplicationPath, *fileName);
    m_options.selectTimerOption(2);
}

void modTimer::menuShutdown()
{
    if (!m_ports.dialogs.askYesNo("Are you sure, you want to shutdown your system?", kTitle))
        return;
    ShutdownSystem(5);
}

void modTimer::menuReboot()
{
    if (!m_ports.dialogs.askYesNo("Are you sure, you want to reboot your system?", kTitle))
        return;
    RebootSystem(5);
}

void modTimer::ShutdownSystem(std::int16_t pause)
{
    m_assistant.Speak("Shutting down your system now.", "");
    Wait(m_context, 0, pause);
    m_context.trace(LogCategory::Alarm, "shutdown");
    m_ports.system.shutdown();
}

void modTimer::RebootSystem(std::int16_t pause)
{
    m_assistant.Speak("Re booting your system now.", "Rebooting your system now.");
    Wait(m_context, 0, pause);
    m_context.trace(LogCategory::Alarm, "reboot");
    m_ports.system.reboot();
}

void modTimer::OpenApplication()
{
    m_assistant.Speak("Opening application now.", "");
    const std::string &path = m_options.text(Control::txtApplicationPath);
    m_context.trace(LogCategory::Alarm, "open \"" + path + "\"");
    // The starting path names the Windows text editor, which no other system has: it stands for the
    // desktop's own. Only that very text does; the profile keeps it as it is.
    if (path == kStartingApplicationPath)
        m_ports.desktop.openTextEditor();
    else
        m_ports.desktop.openApplication(path);
}

void modTimer::cancelFromNotice()
{
    // A late answer, after the alarm has fired or been released, changes nothing.
    if (!m_options.on(Control::chkEnableTimer))
        return;
    m_context.trace(LogCategory::Alarm, "cancelled from the notice");
    m_options.setValue(Control::chkEnableTimer, 0);
}

void modTimer::showNotice(std::int16_t action)
{
    LocalDateTime when = m_ports.clock.localNow();
    when.hour = m_alarmTime.hour;
    when.minute = m_alarmTime.minute;
    when.second = m_alarmTime.second;
    when.millisecond = 0;
    const std::string at = m_ports.locale.timeText(when);
    switch (action) {
    case 0:
        m_ports.notice.show("One minute before shutdown", "Your system shuts down at " + at + ".");
        break;
    case 1:
        m_ports.notice.show("One minute before reboot", "Your system restarts at " + at + ".");
        break;
    case 2: {
        const std::string &path = m_options.text(Control::txtApplicationPath);
        m_ports.notice.show("One minute before opening application",
            (path.empty() ? std::string("The application") : "\"" + path + "\"") + " opens at " + at + ".");
        break;
    }
    default:
        return;
    }
    m_noticeShown = true;
}

void modTimer::withdrawNotice()
{
    if (!m_noticeShown)
        return;
    m_noticeShown = false;
    m_ports.notice.withdraw();
}

void modTimer::setAlarmCaption(const std::string &caption)
{
    m_alarmCaption = caption;
    m_ports.window.setText(Control::lblTimer, caption);
}

} // namespace ombrel
