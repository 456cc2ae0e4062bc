/*
 * Speaks the start-up greetings one per tick; TimerTick calls StartupGreeting again while the
 * tick's interval is above 1000 ms.
 */
#include "shell/Greetings.h"

namespace ombrel {

void Greetings::StartupGreeting()
{
    Ports &p = m_ports;
    const OptionsState &options = m_options;
    // The interval is set before speaking: setting it restarts the countdown.
    if (options.checked(Control::chkStartUpText) && !TextGreeted) {
        p.ticks.setInterval(6000);
        p.ticks.setEnabled(true);
        m_assistant.Speak(options.text(Control::txtStartup), "");
        TextGreeted = true;
    } else if (!DateGreeted && options.checked(Control::chkStartUpDate)) {
        p.ticks.setInterval(5000);
        p.ticks.setEnabled(true);
        m_assistant.Speak("Today is " + p.locale.longDateText(p.clock.localNow()), "");
        DateGreeted = true;
    } else if (options.checked(Control::chkStartUpTime) && !TimeGreeted) {
        // The time step keeps the interval the step before it left. With all three options checked
        // that is 5000, so the next tick still calls here, finds nothing left and sets 1000, which
        // ends the greetings.
        p.ticks.setEnabled(true);
        m_assistant.Speak("Time now is " + p.locale.timeText(p.clock.localNow()), "");
        TimeGreeted = true;
    } else {
        p.ticks.setInterval(1000);
        p.ticks.setEnabled(true);
    }
}

} // namespace ombrel
