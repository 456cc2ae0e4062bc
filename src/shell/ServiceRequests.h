#pragma once

#include "alarm/modTimer.h"
#include "assistant/modAssistant.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "foundation/WatchedDialogs.h"
#include "platform/SessionService.h"
#include "shell/IconMenu.h"

#include <cstddef>
#include <deque>
#include <string>

namespace ombrel {

// What other programs ask through the session service. A request is checked, refused while a box waits
// for the user, held until the start sequence has run, answered, and then carried out the way the popup
// menu's commands are; a sentence is said as every sentence of the program is.
class ServiceRequests final : private SessionServiceEvents
{
public:
    ServiceRequests(Context &context, const OptionsState &options, WatchedDialogs &dialogs, modAssistant &assistant,
        const modTimer &alarm, IconMenu &iconMenu, SessionService &service);
    ~ServiceRequests() override;
    ServiceRequests(const ServiceRequests &) = delete;
    ServiceRequests &operator=(const ServiceRequests &) = delete;

    // The start sequence has run: requests held meanwhile are carried out now, in the order they came.
    void open();
    // Shows the service the program's state, when it differs from what it last showed.
    void publishState();

private:
    void onRequest(const ServiceRequest &request) override;
    void take(const ServiceRequest &request);
    void carryOut(const ServiceRequest &request);
    // A box opened: held requests would wait for the user's answer too, so they are refused now.
    void refuseHeld();
    // Another sentence would be one too many to wait.
    bool queueFull() const;

    Context &m_context;
    const OptionsState &m_options;
    WatchedDialogs &m_dialogs;
    modAssistant &m_assistant;
    const modTimer &m_alarm;
    IconMenu &m_iconMenu;
    SessionService &m_service;
    bool m_open = false;
    std::deque<ServiceRequest> m_held;
    ServiceState m_published;
    bool m_publishedOnce = false;
};

} // namespace ombrel
