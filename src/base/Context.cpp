#include "base/Context.h"

namespace ombrel {

void Context::showError(const std::string &message)
{
    trace(LogCategory::Shell, "error: " + message);
    m_dialogs.message(message, kTitle);
    // The program may have ended while the box was open.
    if (m_ended)
        throw ProgramEnded {};
}

void Context::trace(LogCategory category, const std::string &line)
{
    if (m_log.enabled(category))
        m_log.write(category, line);
}

} // namespace ombrel
