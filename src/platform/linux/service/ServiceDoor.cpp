/*
 * Owns the service's private bus connection on the service thread and answers every call to the
 * object at kServicePath itself, as a virtual object. Property calls are answered at once from the
 * state held in the shared ledger. A method call is checked for its signature, for ending and for
 * room in the queue; it is then stored under a new ticket with a delayed reply and emitted as a
 * request for the GUI thread to answer. If the connection drops without close being called, the
 * waiting calls are forgotten and a new connection is opened. close marks the drop as expected and
 * takes the bus out of the ledger.
 */
#include "platform/linux/service/ServiceDoor.h"

#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/service/DBusSessionService.h"
#include "platform/linux/service/ServiceNames.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QMutexLocker>

#include <algorithm>
#include <dbus/dbus.h>
#include <iterator>
#include <utility>

namespace ombrel::linux_platform {

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// For a Say sent with no argument, the message gives the wanted signature as s and the received
// one as empty.
QDBusMessage invalidArguments(const QDBusMessage &message, const QString &wanted)
{
    return message.createErrorReply(QDBusError::InvalidArgs,
        QStringLiteral("%1 takes arguments of the signature \"%2\", not \"%3\"")
            .arg(message.member(), wanted, message.signature()));
}

} // namespace

ServiceDoor::ServiceDoor(QString address, ServiceLedger &ledger)
    : m_address(std::move(address))
    , m_ledger(ledger)
{
}

bool ServiceDoor::open()
{
    // The name is unique to this door and to each reopening, so a connection opened after a drop
    // never reuses the name of the one just disconnected.
    m_connectionName
        = QStringLiteral("ombrel-service-%1-%2").arg(reinterpret_cast<quintptr>(this)).arg(++m_connections);
    QDBusConnection bus = m_address.isEmpty()
        ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName)
        : QDBusConnection::connectToBus(m_address, m_connectionName);
    if (!bus.isConnected()) {
        qCDebug(lcShell) << "no session bus, so other programs cannot reach Ombrel:" << bus.lastError().message();
        return false;
    }
    // libdbus reads a message's length first: one too large closes the connection there, unread, where
    // reading it whole would take the memory and the time of the largest message the bus lets through.
    auto *const raw = static_cast<DBusConnection *>(bus.internalPointer());
    dbus_connection_set_max_message_size(raw, kMaxMessageBytes);
    dbus_connection_set_max_received_size(raw, kMaxReceivedBytes);
    // libdbus sends Disconnected on its local path when the connection closes, and that starts the
    // reopening in onDisconnected.
    bus.connect(QString(), QStringLiteral(DBUS_PATH_LOCAL), QStringLiteral(DBUS_INTERFACE_LOCAL),
        QStringLiteral("Disconnected"), this, SLOT(onDisconnected()));
    {
        const QMutexLocker lock(&m_ledger.mutex);
        // The bus is stored before the object is registered, so answer and publish can use it as
        // soon as calls arrive.
        m_ledger.bus = bus;
    }
    // The object first: a call that comes as soon as the name is ours must find it.
    if (!bus.registerVirtualObject(kServicePath, this)) {
        qCDebug(lcShell) << "cannot offer" << kServicePath << "on the session bus";
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        kServiceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    const bool owned = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!owned)
        qCDebug(lcShell) << "the name" << kServiceName << "is not ours:" << reply.error().message();
    return owned;
}

void ServiceDoor::close()
{
    // Set first, so a Disconnected that arrives while closing does not open a new connection.
    m_closing = true;
    QDBusConnection bus { QString() };
    {
        const QMutexLocker lock(&m_ledger.mutex);
        // Swapping leaves the ledger holding an unconnected bus, so publish sends nothing from now
        // on.
        std::swap(bus, m_ledger.bus);
    }
    if (bus.isConnected())
        dbus_connection_flush(static_cast<DBusConnection *>(bus.internalPointer()));
    bus.unregisterObject(kServicePath);
    bus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void ServiceDoor::onDisconnected()
{
    if (m_closing)
        return;
    qCDebug(lcShell) << "the service's connection was closed; opening another";
    {
        // Their callers were told by the bus that no answer comes.
        const QMutexLocker lock(&m_ledger.mutex);
        // Clearing the waiting calls means later answers for these tickets find nothing and send
        // nothing.
        m_ledger.waiting.clear();
        m_ledger.bus = QDBusConnection(QString());
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
    // open creates a new connection name, registers the object and asks for the name again. Its
    // result is not kept, so ownsName still reports the first attempt.
    open();
}

QString ServiceDoor::introspect(const QString &) const
{
    // The interface element of the shipped document; Qt adds the standard interfaces around it.
    static const QString xml = [] {
        const QString document = DBusSessionService::interfaceXml();
        const qsizetype from = document.indexOf(QStringLiteral("<interface"));
        const QString close = QStringLiteral("</interface>");
        const qsizetype to = document.lastIndexOf(close);
        // Takes the text from the first "<interface" to the end of the last "</interface>". A
        // document lacking either tag gives an empty string, which the static then keeps for the
        // rest of the run.
        return from < 0 || to < from ? QString() : document.mid(from, to + close.size() - from) + QLatin1Char('\n');
    }();
    return xml;
}

bool ServiceDoor::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    // Signals and replies are left to Qt.
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    if (message.interface() == kProperties) {
        properties(message, connection);
        return true;
    }
    static const ServiceCall calls[] = { ServiceCall::Say, ServiceCall::SpeakTime, ServiceCall::ShowCharacter,
        ServiceCall::HideCharacter, ServiceCall::ShowOptions };
    const auto found = std::find_if(std::begin(calls), std::end(calls),
        [&](ServiceCall call) { return message.member() == QLatin1String(serviceCallName(call)); });
    // A call is recognised by its member name, matched through serviceCallName.
    const bool ours = message.interface() == kServiceInterface;
    // Without an interface named, the member decides; Qt answers Introspect, Ping and the like.
    if (!ours && (!message.interface().isEmpty() || found == std::end(calls)))
        return false;
    if (found == std::end(calls)) {
        connection.send(message.createErrorReply(
            QDBusError::UnknownMethod, QStringLiteral("%1 has no method %2").arg(kServiceInterface, message.member())));
        return true;
    }
    call(message, connection, *found);
    return true;
}

void ServiceDoor::call(const QDBusMessage &message, const QDBusConnection &bus, ServiceCall call)
{
    // Only Say takes an argument, a single string; the other calls take none, so their signature
    // must be empty.
    const QString signature = call == ServiceCall::Say ? QStringLiteral("s") : QString();
    QDBusMessage refusal;
    ServiceRequest request { 0, call, {} };
    {
        const QMutexLocker lock(&m_ledger.mutex);
        // The checks run in this order, so a wrong signature is reported even while ending or when
        // the queue is full.
        if (message.signature() != signature) {
            refusal = invalidArguments(message, signature);
        } else if (m_ledger.ended) {
            refusal = message.createErrorReply(kEndingError, QStringLiteral("Ombrel is ending"));
        } else if (m_ledger.waiting.size() >= kMaxRequestsWaiting) {
            const ServiceError error = serviceError(ServiceAnswer::QueueFull);
            refusal = message.createErrorReply(error.name, error.message);
        } else {
            // The delayed reply stops Qt from answering the call itself when handleMessage
            // returns; the stored copy is answered later through its ticket.
            message.setDelayedReply(true);
            // Tickets start at 1, so a request that still has ticket 0 below was refused.
            request.ticket = ++m_ledger.lastTicket;
            m_ledger.waiting.emplace(request.ticket, message);
        }
    }
    if (request.ticket == 0) {
        bus.send(refusal);
        return;
    }
    if (call == ServiceCall::Say)
        request.text = message.arguments().value(0).toString().toStdString();
    // Emitted after the lock is released; the queued connection carries the request to the GUI
    // thread.
    Q_EMIT requested(request);
}

void ServiceDoor::properties(const QDBusMessage &message, const QDBusConnection &bus)
{
    QVariantMap values;
    {
        const QMutexLocker lock(&m_ledger.mutex);
        // The values are read under the lock, so a publish that runs at the same time cannot
        // change the state partway through.
        values = DBusSessionService::propertyValues(m_ledger.state);
    }
    const QList<QVariant> arguments = message.arguments();
    const QString member = message.member();
    const QString interface = arguments.value(0).toString();
    // An empty interface name counts as ours, so GetAll with an empty string returns all three
    // properties.
    const bool ours = interface == kServiceInterface || interface.isEmpty();
    if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
        // GetAll for another interface gets an empty map, not an error.
        bus.send(message.createReply(ours ? values : QVariantMap()));
        return;
    }
    if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss")) {
        const auto value = values.constFind(arguments.value(1).toString());
        if (!ours || value == values.constEnd()) {
            bus.send(message.createErrorReply(QDBusError::UnknownProperty,
                QStringLiteral("%1 has no property %2").arg(interface, arguments.value(1).toString())));
            return;
        }
        // The value is wrapped in a QDBusVariant so that the reply's signature is v.
        bus.send(message.createReply(QVariant::fromValue(QDBusVariant(*value))));
        return;
    }
    // Set is refused whatever its arguments are.
    if (member == QLatin1String("Set")) {
        bus.send(message.createErrorReply(
            QDBusError::PropertyReadOnly, QStringLiteral("the properties of %1 are read-only").arg(kServiceInterface)));
        return;
    }
    // Get or GetAll with the wrong signature also ends here, reported as an unknown method.
    bus.send(message.createErrorReply(
        QDBusError::UnknownMethod, QStringLiteral("%1 has no method %2").arg(kProperties, member)));
}

} // namespace ombrel::linux_platform
