/*
 * Wraps each dialog call so a counter shows whether any box is open, running the open handler
 * before the box waits for the user.
 */
#include "foundation/WatchedDialogs.h"

#include "helpers/ScopeGuard.h"

namespace ombrel {

template<typename Box> auto WatchedDialogs::watched(Box &&box)
{
    // The guard lowers the count even when the handler or box throws.
    ++m_open;
    // Boxes nest, and the program may end while one is open.
    const ScopeGuard closed([this] { --m_open; });
    if (m_onOpen)
        m_onOpen();
    return box();
}

void WatchedDialogs::message(const std::string &text, const std::string &title)
{
    watched([&] { m_dialogs.message(text, title); });
}

bool WatchedDialogs::askYesNo(const std::string &text, const std::string &title)
{
    return watched([&] { return m_dialogs.askYesNo(text, title); });
}

std::optional<std::string> WatchedDialogs::openFileName()
{
    return watched([&] { return m_dialogs.openFileName(); });
}

} // namespace ombrel
