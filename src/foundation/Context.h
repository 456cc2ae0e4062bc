#pragma once

#include "foundation/WatchedDialogs.h"
#include "helpers/ScopeGuard.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"

#include <deque>
#include <exception>
#include <string>
#include <vector>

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
    Context(WatchedDialogs &dialogs, Log &log, Clock &clock, EventLoop &events)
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
    // waits while the event's handling holds messages, and while any other box is open (a failure, a question,
    // the file dialog): one box at a time, so that boxes left unanswered never pile up inside each other (the
    // ticks nested in them would run out of depth). A message already waiting is not queued twice.
    void showError(const std::string &message);

    // Runs work with the failure boxes it raises held back until it is done (until the outermost such work
    // of this event is, when they nest; a tick nested in a held tick's wait passes its boxes to the outer
    // one): the start and the tick's duties must not stop at a box that waits for a click. Another event
    // handled inside the work's waits, a click, is not held by it.
    template<typename Work> void holdingMessages(Work &&work)
    {
        ++m_frames.back().holding;
        try {
            work();
        } catch (...) {
            // What was held is shown with the next box.
            endHolding(false);
            throw;
        }
        endHolding(true);
    }
    // A diagnostic line, written only when its category is switched on.
    void trace(LogCategory category, const std::string &line);

    // Runs an event's handling: nothing after the end, and a failure the handling leaves ends it quietly.
    template<typename Handler> void dispatch(const char *what, Handler &&handler)
    {
        if (m_ended)
            return;
        // Each event holds its own boxes: one nested in another's wait is not held by that one's work.
        m_frames.emplace_back();
        const ScopeGuard left([this] { leaveFrame(); });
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
    // One event's handling: how deeply it holds messages, and those it holds.
    struct Frame
    {
        int holding = 0;
        std::deque<std::string> held;
    };

    // Ends one holding of the current event; at the outermost, its messages are passed on (and shown).
    void endHolding(bool show);
    void leaveFrame();
    // Passes messages held by the current event to the nearest event further out that holds, or to the boxes.
    void passOn(std::deque<std::string> &held);
    void showWaitingMessages();

    WatchedDialogs &m_dialogs;
    Log &m_log;
    Clock &m_clock;
    EventLoop &m_events;
    bool m_ended = false;
    // The events being handled, innermost last; the first stands for what runs outside any.
    std::vector<Frame> m_frames = std::vector<Frame>(1);
    // Messages free to show, each waiting for the box open before it.
    std::deque<std::string> m_waiting;
};

} // namespace ombrel
