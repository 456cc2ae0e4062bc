#pragma once

#include <cstdint>
#include <string>

namespace ombrel {

// What another program of the session may ask.
enum class ServiceCall
{
    Say,
    SpeakTime,
    ShowCharacter,
    HideCharacter,
    ShowOptions
};

// The call's name, as callers know it ("Say").
constexpr const char *serviceCallName(ServiceCall call)
{
    constexpr const char *names[] = { "Say", "SpeakTime", "ShowCharacter", "HideCharacter", "ShowOptions" };
    return names[static_cast<int>(call)];
}

// One request; the ticket names it when it is answered.
struct ServiceRequest
{
    std::uint64_t ticket = 0;
    ServiceCall call = ServiceCall::Say;
    // Say: the sentence, as the caller sent it (meant to be UTF-8).
    std::string text;
};

// The most sentences asked for that may wait to be said, with those the character is saying: the service
// refuses more, and tells its callers the figure.
inline constexpr int kMaxWaitingSentences = 32;

// How a request is answered: taken, or refused with the reason.
enum class ServiceAnswer
{
    Done,
    NotUtf8,
    Empty,
    TooLong,
    // A box waits for the user's answer.
    Busy,
    // Too many sentences wait to be said, or too many requests to be taken.
    QueueFull
};

// What the service shows of the program to whoever asks.
struct ServiceState
{
    // The chosen character's name, empty when none is chosen.
    std::string characterName;
    bool alarmArmed = false;
    // The armed alarm's time as clock text ("7:30:0"), empty when the alarm is off.
    std::string alarmTime;
    bool operator==(const ServiceState &) const = default;
};

// Receives the requests of other programs.
class SessionServiceEvents
{
public:
    virtual ~SessionServiceEvents() = default;
    virtual void onRequest(const ServiceRequest &request) = 0;
};

// The program's service to the other programs of the user's session. Calls return at once.
class SessionService
{
public:
    virtual ~SessionService() = default;
    virtual void setEventHandler(SessionServiceEvents *events) = 0;
    // Answers the request with that ticket; a ticket is answered once, later answers are ignored.
    virtual void answer(std::uint64_t ticket, ServiceAnswer answer) = 0;
    // What the service shows from now on, announced to those who watch it.
    virtual void publish(const ServiceState &state) = 0;
};

// For a platform that offers no service: nothing ever asks.
class NoSessionService final : public SessionService
{
public:
    void setEventHandler(SessionServiceEvents *) override { }
    void answer(std::uint64_t, ServiceAnswer) override { }
    void publish(const ServiceState &) override { }
    static NoSessionService &instance()
    {
        static NoSessionService none;
        return none;
    }
};

} // namespace ombrel
