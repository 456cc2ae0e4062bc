#pragma once

#include <utility>

namespace ombrel {

// Runs an action when the scope ends, also when an exception passes through (the program ending during a
// wait): a mark of work under way must not outlive the work.
template<typename Action> class [[nodiscard]] ScopeGuard
{
public:
    explicit ScopeGuard(Action action)
        : m_action(std::move(action))
    {
    }
    ~ScopeGuard() { m_action(); }
    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;

private:
    Action m_action;
};

} // namespace ombrel
