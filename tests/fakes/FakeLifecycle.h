#pragma once

#include "Journal.h"
#include "platform/Lifecycle.h"

#include <string>

namespace ombrel::test {

// The system's word about the program's run: secondStart(), terminate() and sessionEnds() each record
// "second start", "terminate" or "session end" and tell the handler, as the desktop would.
class FakeLifecycle final : public Lifecycle
{
public:
    Journal *journal = nullptr;
    void setEventHandler(LifecycleEvents *events) override { m_events = events; }

    void secondStart()
    {
        note("second start");
        if (m_events)
            m_events->onSecondStart();
    }
    void terminate()
    {
        note("terminate");
        if (m_events)
            m_events->onTerminate();
    }
    void sessionEnds()
    {
        note("session end");
        if (m_events)
            m_events->onSessionEnd();
    }
    bool handled() const { return m_events != nullptr; }

private:
    void note(const std::string &event)
    {
        if (journal)
            journal->add("lifecycle", event);
    }
    LifecycleEvents *m_events = nullptr;
};

} // namespace ombrel::test
