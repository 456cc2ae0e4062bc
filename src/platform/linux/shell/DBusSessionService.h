#pragma once

#include "platform/SessionService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <cstdint>
#include <map>

namespace ombrel::linux_platform {

// The session service on D-Bus: the object /io/github/ombrel/Ombrel with the interface
// io.github.ombrel.Ombrel1, under the name io.github.ombrel.Ombrel. Every method call is handed on as a
// request and its reply is sent when the request is answered; the properties show what was last published.
class DBusSessionService final : public QDBusVirtualObject, public SessionService
{
public:
    // Registers the object, then asks for the name unless another holder has it.
    explicit DBusSessionService(const QDBusConnection &bus);
    // Calls still unanswered get an error: the program is ending.
    ~DBusSessionService() override;

    // True once the name is ours.
    bool ownsName() const { return m_ownsName; }

    // SessionService
    void setEventHandler(SessionServiceEvents *events) override { m_events = events; }
    void answer(std::uint64_t ticket, ServiceAnswer answer) override;
    void publish(const ServiceState &state) override;

    // QDBusVirtualObject
    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    // The interface as shipped, the whole introspection document.
    static QString interfaceXml();

private:
    void call(const QDBusMessage &message, ServiceCall call);
    void properties(const QDBusMessage &message);
    QVariantMap propertyValues() const;

    QDBusConnection m_bus;
    SessionServiceEvents *m_events = nullptr;
    std::map<std::uint64_t, QDBusMessage> m_waiting;
    std::uint64_t m_lastTicket = 0;
    ServiceState m_state;
    bool m_ownsName = false;
};

} // namespace ombrel::linux_platform
