#pragma once

#include "platform/SessionService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>

#include <cstdint>
#include <map>

namespace ombrel::linux_platform {

// What the service's thread and the GUI thread share, under one lock.
struct ServiceLedger
{
    QMutex mutex;
    // The connection the service answers on now.
    QDBusConnection bus { QString() };
    // Calls handed to the logic and not answered yet, by ticket.
    std::map<std::uint64_t, QDBusMessage> waiting;
    std::uint64_t lastTicket = 0;
    ServiceState state;
    // The logic has gone: calls are told of the end. Before the logic is there, they wait for it.
    bool ended = false;
};

// The object /io/github/ombrel/Ombrel, on a thread of its own: it takes every call apart and answers there
// what needs no decision of the logic (properties, wrong calls, the end, too many requests waiting), so
// that no rate of calls costs the GUI thread more than the requests it decides. Once its connection is
// lost (a call too large for it closes it), it opens another and takes the name again.
class ServiceDoor final : public QDBusVirtualObject
{
    Q_OBJECT
public:
    // Requests handed to the logic and not answered yet, at most; more are refused as the queue full.
    static constexpr std::size_t kMaxRequestsWaiting = 64;
    // The largest message the service's connection reads: any request fits well within it.
    static constexpr long kMaxMessageBytes = 256L * 1024;
    // What the connection keeps of messages read and not yet handled, at most, before it reads on.
    static constexpr long kMaxReceivedBytes = 4L * 1024 * 1024;

    // address: the bus; empty for the session bus.
    ServiceDoor(QString address, ServiceLedger &ledger);

    // Opens a connection, offers the object on it and asks for the name unless another holder has it;
    // true when the name is ours. Called on the door's thread (or before it runs).
    bool open();
    // Closes the connection; from then on the bus answers for the name.
    void close();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

Q_SIGNALS:
    // A request for the logic, emitted on the service's thread.
    void requested(const ombrel::ServiceRequest &request);

private Q_SLOTS:
    void onDisconnected();

private:
    void call(const QDBusMessage &message, const QDBusConnection &bus, ServiceCall call);
    void properties(const QDBusMessage &message, const QDBusConnection &bus);

    const QString m_address;
    ServiceLedger &m_ledger;
    QString m_connectionName;
    int m_connections = 0;
    bool m_closing = false;
};

} // namespace ombrel::linux_platform
