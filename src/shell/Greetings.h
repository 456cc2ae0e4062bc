#pragma once

#include "assistant/modAssistant.h"
#include "foundation/OptionsState.h"
#include "platform/Clock.h"
#include "platform/LocaleFormat.h"
#include "platform/TickSource.h"

namespace ombrel {

// The greetings after start: the start-up text, the date and the time, spaced out by the tick.
class Greetings
{
public:
    // The ports the greetings reach.
    struct Ports
    {
        TickSource &ticks;
        LocaleFormat &locale;
        Clock &clock;
    };

    Greetings(const OptionsState &options, modAssistant &assistant, Ports ports)
        : m_options(options)
        , m_assistant(assistant)
        , m_ports(ports)
    {
    }

    bool TextGreeted = false;
    bool DateGreeted = false;
    bool TimeGreeted = false;

    // Runs the next greeting step; the first call also starts the tick.
    void StartupGreeting();

private:
    const OptionsState &m_options;
    modAssistant &m_assistant;
    Ports m_ports;
};

} // namespace ombrel
