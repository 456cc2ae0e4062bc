#pragma once

#include "Journal.h"
#include "platform/AlarmNotice.h"

#include <string>

namespace ombrel::test {

// Records "show <summary> | <body>" and "withdraw"; cancel() is the person choosing Cancel.
class FakeAlarmNotice final : public AlarmNotice
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("notice", call);
    }
    void setEventHandler(AlarmNoticeEvents *events) override { m_events = events; }
    void show(const std::string &summary, const std::string &body) override
    {
        shown = true;
        note("show " + summary + " | " + body);
    }
    void withdraw() override
    {
        shown = false;
        note("withdraw");
    }

    // Chooses Cancel on the notice, which must be on screen.
    void cancel()
    {
        if (shown && m_events)
            m_events->onNoticeCancelled();
    }

    bool shown = false;

private:
    AlarmNoticeEvents *m_events = nullptr;
};

} // namespace ombrel::test
