#pragma once

namespace ombrel {

class Ombrel;

// The greetings after start: the start-up text, the date and the time, spaced out by the tick.
class StartupGreetings
{
public:
    explicit StartupGreetings(Ombrel &app)
        : m_app(app)
    {
    }

    bool TextGreeted = false;
    bool DateGreeted = false;
    bool TimeGreeted = false;

    // Runs the next greeting step; the first call also starts the tick timer.
    void StartupGreeting();

private:
    Ombrel &m_app;
};

} // namespace ombrel
