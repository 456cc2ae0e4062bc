/*
 * A test double for the session service: it keeps the event handler the logic registers, lets a
 * test act as another program through ask, and records what the logic sends back. Each ask takes
 * the next ticket and hands the request to the handler at once. Answers are kept per ticket in
 * answers and journalled under "service". The last published state is kept whole in state.
 */
#pragma once

#include "Journal.h"
#include "platform/SessionService.h"

#include <cstdint>
#include <map>
#include <string>

namespace ombrel::test {

// Records "answer <ticket> <answer>" and "publish <name>|<armed>|<time>"; ask() is another program calling.
class FakeSessionService final : public SessionService
{
public:
    Journal *journal = nullptr;
    void note(const std::string &call)
    {
        if (journal)
            journal->add("service", call);
    }
    void setEventHandler(SessionServiceEvents *events) override { m_events = events; }
    void answer(std::uint64_t ticket, ServiceAnswer answer) override
    {
        // Only the first answer to a ticket is kept and journalled; a second answer to the same
        // ticket is dropped without a trace, so answers and the journal both show the first reply.
        if (answers.count(ticket))
            return;
        answers[ticket] = answer;
        note("answer " + std::to_string(ticket) + " " + answerName(answer));
    }
    void publish(const ServiceState &published) override
    {
        state = published;
        note("publish " + published.characterName + "|" + (published.alarmArmed ? "1" : "0") + "|"
            + published.alarmTime);
    }

    // A request arrives; returns its ticket.
    std::uint64_t ask(ServiceCall call, const std::string &text = "")
    {
        // Pre-increment makes the first ticket 1, so a ticket of 0 is never handed out.
        const std::uint64_t ticket = ++m_lastTicket;
        if (m_events)
            m_events->onRequest({ ticket, call, text });
        return ticket;
    }
    bool answered(std::uint64_t ticket) const { return answers.count(ticket) > 0; }

    static std::string answerName(ServiceAnswer answer)
    {
        switch (answer) {
        case ServiceAnswer::Done:
            return "done";
        case ServiceAnswer::NotUtf8:
            return "not-utf8";
        case ServiceAnswer::Empty:
            return "empty";
        case ServiceAnswer::TooLong:
            return "too-long";
        case ServiceAnswer::Busy:
            return "busy";
        case ServiceAnswer::QueueFull:
            return "queue-full";
        }
        return "?";
    }

    std::map<std::uint64_t, ServiceAnswer> answers;
    ServiceState state;

private:
    SessionServiceEvents *m_events = nullptr;
    std::uint64_t m_lastTicket = 0;
};

} // namespace ombrel::test
