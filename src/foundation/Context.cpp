#include "foundation/Context.h"

#include "helpers/ScopeGuard.h"

#include <algorithm>

namespace ombrel {

void Context::showError(const std::string &message)
{
    trace(LogCategory::Shell, "error: " + message);
    if (std::find(m_waiting.begin(), m_waiting.end(), message) == m_waiting.end())
        m_waiting.push_back(message);
    if (m_holding == 0)
        showWaitingMessages();
}

void Context::showWaitingMessages()
{
    // The box open further out shows what waits once it closes.
    if (m_boxOpen)
        return;
    while (!m_waiting.empty() && !m_ended) {
        const std::string message = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_boxOpen = true;
        const ScopeGuard closed([this] { m_boxOpen = false; });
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
