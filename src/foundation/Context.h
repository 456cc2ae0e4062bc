#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"

#include <deque>
#include <exception>
#include <string>

namespace ombrel {

// Thrown by ExitProgram to unwind every handler that is still running; deliberately no std::exception,
// so that no operation's failure handling swallows it.
struct ProgramEnded
{
};

// The caption of the options window and the title of every message box.
inline constexpr const char *kTitle = "Ombrel v1.0";

// What every module shares: reporting failures and diagnostics, running an event's handling, and
// knowing that the program has ended.
class Context final
{
public:
    Context(Dialogs &dialogs, Log &log, Clock &clock, EventLoop &events)
        : m_dialogs(dialogs)
        , m_log(log)
        , m_clock(clock)
        , m_events(events)
    {
    }
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    // True once ExitProgram has run; nothing is handled after that.
    bool ended() const { return m_ended; }
    void markEnded() { m_ended = true; }

    // Shows a failure the way every operation reports it: a modal OK box titled "Ombrel v1.0". The box
    // waits while messages are held, and while another box is open: one box at a time, so that boxes left
    // unanswered never pile up inside each other (the ticks nested in them would run out of depth). A
    // message already waiting is not queued twice.
    void showError(const std::string &message);

    // Runs work with the failure boxes it raises held back until it is done (until the outermost such work
    // is, when they nest): the start and the tick's duties must not stop at a box that waits for a click.
    template<typename Work> void holdingMessages(Work &&work)
    {
        ++m_holding;
        try {
            work();
        } catch (...) {
            // What was held is shown with the next box.
            --m_holding;
            throw;
        }
        if (--m_holding == 0)
            showWaitingMessages();
    }
    // A diagnostic line, written only when its category is switched on.
    void trace(LogCategory category, const std::string &line);

    // Runs an event's handling: nothing after the end, and a failure the handling leaves ends it quietly.
    template<typename Handler> void dispatch(const char *what, Handler &&handler)
    {
        if (m_ended)
            return;
        try {
            handler();
        } catch (const ProgramEnded &) {
        } catch (const std::exception &error) {
            trace(LogCategory::Shell, std::string(what) + " failed: " + error.what());
        }
    }

    // What Wait runs on.
    Clock &clock() { return m_clock; }
    EventLoop &events() { return m_events; }

private:
    void showWaitingMessages();

    Dialogs &m_dialogs;
    Log &m_log;
    Clock &m_clock;
    EventLoop &m_events;
    bool m_ended = false;
    int m_holding = 0;
    bool m_boxOpen = false;
    std::deque<std::string> m_waiting;
};

} // namespace ombrel
