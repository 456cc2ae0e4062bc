#include "foundation/Context.h"

#include <algorithm>

namespace ombrel {

namespace {

void addOnce(std::deque<std::string> &messages, const std::string &message)
{
    if (std::find(messages.begin(), messages.end(), message) == messages.end())
        messages.push_back(message);
}

} // namespace

void Context::showError(const std::string &message)
{
    trace(LogCategory::Shell, "error: " + message);
    Frame &event = m_frames.back();
    if (event.holding > 0) {
        addOnce(event.held, message);
        return;
    }
    addOnce(m_waiting, message);
    showWaitingMessages();
}

void Context::endHolding(bool show)
{
    Frame &event = m_frames.back();
    if (--event.holding > 0)
        return;
    passOn(event.held);
    if (show)
        showWaitingMessages();
}

void Context::leaveFrame()
{
    // Only a handling cut short leaves messages held; they wait for the next box.
    passOn(m_frames.back().held);
    m_frames.pop_back();
}

void Context::passOn(std::deque<std::string> &held)
{
    std::deque<std::string> *to = &m_waiting;
    for (auto frame = m_frames.rbegin() + 1; frame < m_frames.rend(); ++frame) {
        if (frame->holding > 0) {
            to = &frame->held;
            break;
        }
    }
    for (const std::string &message : held)
        addOnce(*to, message);
    held.clear();
}

void Context::showWaitingMessages()
{
    // Whatever kind the box open further out is, what waits comes after it: from its own loop when it is a
    // failure box, else with the next box or the next tick.
    if (m_dialogs.boxOpen())
        return;
    while (!m_waiting.empty() && !m_ended && !m_dialogs.boxOpen()) {
        const std::string message = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_dialogs.message(message, kTitle);
    }
    // The program may have ended while a box was open.
    if (m_ended)
        throw ProgramEnded {};
}

void Context::trace(LogCategory category, const std::string &line)
{
    if (m_log.enabled(category))
        m_log.write(category, line);
}

} // namespace ombrel
