/*
 * Runs the same greeting steps as Greetings, reaching the timer, locale, clock, options and
 * assistant through the application object. Each call speaks at most one greeting, and the flags
 * keep any greeting from being said twice.
 */
#include "shell/StartupGreeting.h"

#include "shell/Ombrel.h"

namespace ombrel {

void StartupGreetings::StartupGreeting()
{
    Platform &p = m_app.platform;
    const OptionsState &options = m_app.options;
    // The timer is set before speaking: setting the interval restarts its countdown.
    if (options.checked(Control::chkStartUpText) && !TextGreeted) {
        p.timer.setInterval(6000);
        p.timer.setEnabled(true);
        m_app.assistant.Speak(options.text(Control::txtStartup), "");
        TextGreeted = true;
    } else if (!DateGreeted && options.checked(Control::chkStartUpDate)) {
        p.timer.setInterval(5000);
        p.timer.setEnabled(true);
        m_app.assistant.Speak("Today is " + p.locale.longDateText(p.clock.localNow()), "");
        DateGreeted = true;
    } else if (options.checked(Control::chkStartUpTime) && !TimeGreeted) {
        // No new interval is set here. The date step's 5000, if it ran, stays, and the next call
        // falls to the final branch and sets 1000.
        p.timer.setEnabled(true);
        m_app.assistant.Speak("Time now is " + p.locale.timeText(p.clock.localNow()), "");
        TimeGreeted = true;
    } else {
        p.timer.setInterval(1000);
        p.timer.setEnabled(true);
    }
}

} // namespace ombrel
