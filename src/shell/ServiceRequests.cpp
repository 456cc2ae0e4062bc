/*
 * Checks each request from the session service in a fixed order and answers refusals at once.
 * Accepted requests are held until open runs, and each is answered Done before it is carried out.
 * Held requests keep their arrival order, and a box opening refuses all of them as Busy.
 * publishState tells the service the combo text and the alarm's state, but only when they changed.
 */
#include "shell/ServiceRequests.h"

#include "helpers/SayText.h"

#include <algorithm>

namespace ombrel {

ServiceRequests::ServiceRequests(Context &context, const OptionsState &options, WatchedDialogs &dialogs,
    modAssistant &assistant, const modTimer &alarm, IconMenu &iconMenu, SessionService &service)
    : m_context(context)
    , m_options(options)
    , m_dialogs(dialogs)
    , m_assistant(assistant)
    , m_alarm(alarm)
    , m_iconMenu(iconMenu)
    , m_service(service)
{
    // Both registrations are undone in the destructor.
    m_dialogs.setOpenHandler([this] { refuseHeld(); });
    m_service.setEventHandler(this);
}

ServiceRequests::~ServiceRequests()
{
    m_service.setEventHandler(nullptr);
    m_dialogs.setOpenHandler(nullptr);
}

void ServiceRequests::onRequest(const ServiceRequest &request)
{
    m_context.dispatch("service request", [&] { take(request); });
}

void ServiceRequests::take(const ServiceRequest &request)
{
    m_context.trace(LogCategory::Shell, std::string("request ") + serviceCallName(request.call));
    // The checks run in order and the first refusal wins: a bad Say text, then an open box (Busy),
    // then a full sentence queue. Only Say and SpeakTime are subject to the queue check.
    ServiceAnswer answer = ServiceAnswer::Done;
    if (request.call == ServiceCall::Say)
        answer = checkSayText(request.text);
    if (answer == ServiceAnswer::Done && m_dialogs.boxOpen())
        answer = ServiceAnswer::Busy;
    if (answer == ServiceAnswer::Done && (request.call == ServiceCall::Say || request.call == ServiceCall::SpeakTime)
        && queueFull())
        answer = ServiceAnswer::QueueFull;
    if (answer != ServiceAnswer::Done) {
        m_context.trace(LogCategory::Shell, std::string("request ") + serviceCallName(request.call) + " refused");
        m_service.answer(request.ticket, answer);
        return;
    }
    // Behind the held ones, so that requests are carried out in the order they came.
    if (!m_open || !m_held.empty()) {
        m_held.push_back(request);
        return;
    }
    carryOut(request);
}

bool ServiceRequests::queueFull() const
{
    // Held speaking requests count too. With three sentences waiting and one Say held the sum is
    // 4, so a new Say is refused when kMaxWaitingSentences is 4 or less.
    const auto held = std::count_if(m_held.begin(), m_held.end(), [](const ServiceRequest &request) {
        return request.call == ServiceCall::Say || request.call == ServiceCall::SpeakTime;
    });
    return m_assistant.sentencesWaiting() + held >= kMaxWaitingSentences;
}

void ServiceRequests::open()
{
    m_open = true;
    publishState();
    // Each held request runs in its own dispatch, so a failure in one ends only that request's
    // handling. A request taken while others are still held goes behind them, so the order still
    // holds.
    while (!m_held.empty()) {
        const ServiceRequest request = m_held.front();
        m_held.pop_front();
        m_context.dispatch("service request", [&] { carryOut(request); });
    }
}

void ServiceRequests::carryOut(const ServiceRequest &request)
{
    // Answered first: what follows may wait, or open a box that waits for the user.
    m_service.answer(request.ticket, ServiceAnswer::Done);
    switch (request.call) {
    case ServiceCall::Say:
        // As every sentence of the program: a hidden character shows for the sentence and goes again,
        // and a save meanwhile stores the user's own choice.
        m_assistant.Speak(request.text, "");
        break;
    case ServiceCall::SpeakTime:
        m_iconMenu.menuCommand(MenuItem::mnuSpeakTime);
        break;
    case ServiceCall::ShowCharacter:
        m_iconMenu.menuCommand(MenuItem::mnuShowAssistant);
        break;
    case ServiceCall::HideCharacter:
        m_iconMenu.menuCommand(MenuItem::mnuHideAssistant);
        break;
    case ServiceCall::ShowOptions:
        m_iconMenu.menuCommand(MenuItem::mnuOptions);
        break;
    }
}

void ServiceRequests::refuseHeld()
{
    while (!m_held.empty()) {
        const ServiceRequest request = m_held.front();
        m_held.pop_front();
        m_service.answer(request.ticket, ServiceAnswer::Busy);
    }
}

void ServiceRequests::publishState()
{
    const bool armed = m_alarm.armed();
    // The caption is sent empty while the alarm is not armed, so caption changes of an unarmed
    // alarm publish nothing.
    const ServiceState state { m_options.comboText(), armed, armed ? m_alarm.alarmCaption() : std::string() };
    // m_publishedOnce forces the first publish even when the state equals the default-constructed
    // m_published.
    if (m_publishedOnce && state == m_published)
        return;
    m_published = state;
    m_publishedOnce = true;
    m_service.publish(state);
}

} // namespace ombrel
