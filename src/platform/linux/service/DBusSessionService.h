#pragma once

#include "platform/SessionService.h"
#include "platform/linux/service/ServiceDoor.h"

#include <QObject>
#include <QThread>
#include <QVariantMap>

#include <cstdint>
#include <vector>

namespace ombrel::linux_platform {

// The session service on D-Bus: the object /io/github/ombrel/Ombrel with the interface
// io.github.ombrel.Ombrel1, under the name io.github.ombrel.Ombrel, on a connection of its own (a call too
// large closes that one alone). Calls are taken apart on the service's thread (ServiceDoor); each method call
// that the logic must decide is handed to it on the GUI thread as a request, and its reply is sent when the
// request is answered. The properties show what was last published.
class DBusSessionService final : public QObject, public SessionService
{
public:
    // Offers the object and asks for the name unless another holder has it; address: the bus, empty for
    // the session bus.
    explicit DBusSessionService(const QString &address = QString());
    // Calls still unanswered get an error, the program is ending, and so do those that come until the
    // connection is closed.
    ~DBusSessionService() override;
    DBusSessionService(const DBusSessionService &) = delete;
    DBusSessionService &operator=(const DBusSessionService &) = delete;

    // True once the name is ours.
    bool ownsName() const { return m_ownsName; }

    // SessionService
    void setEventHandler(SessionServiceEvents *events) override;
    void answer(std::uint64_t ticket, ServiceAnswer answer) override;
    void publish(const ServiceState &state) override;

    // The interface as shipped, the whole introspection document.
    static QString interfaceXml();
    // The properties' values for that state.
    static QVariantMap propertyValues(const ServiceState &state);

private:
    void deliver(const ServiceRequest &request);

    ServiceLedger m_ledger;
    SessionServiceEvents *m_events = nullptr;
    // Requests that reached the GUI thread before the logic took requests, in their order.
    std::vector<ServiceRequest> m_early;
    QThread m_thread;
    ServiceDoor *m_door;
    bool m_ownsName = false;
};

} // namespace ombrel::linux_platform
