/*
 * Offers Ombrel's object on the session bus and takes the service name, answers property and
 * introspection calls itself, and hands each valid method call to the logic as a ServiceRequest. A
 * call is held under a rising ticket with a delayed reply until answer() sends a reply or a D-Bus
 * error for that ticket. publish() stores the state that the properties read and signals only the
 * values that changed. On destruction every held call gets the ending error before the name and
 * the object are given up.
 */
#include "platform/linux/shell/DBusSessionService.h"

#include "platform/linux/Factories.h"
#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/shell/ServiceNames.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QFile>

#include <algorithm>
#include <iterator>

// A static library's resources are registered only when asked for, from outside any namespace.
static void registerServiceResources()
{
    Q_INIT_RESOURCE(service);
}

namespace ombrel::linux_platform {

namespace {

// The standard D-Bus properties interface, which handleMessage routes to properties() whatever the
// member.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Example: Say called with an int gives "Say takes arguments of the signature "s", not "i"".
QDBusMessage invalidArguments(const QDBusMessage &message, const QString &wanted)
{
    return message.createErrorReply(QDBusError::InvalidArgs,
        QStringLiteral("%1 takes arguments of the signature \"%2\", not \"%3\"")
            .arg(message.member(), wanted, message.signature()));
}

} // namespace

DBusSessionService::DBusSessionService(const QDBusConnection &bus)
    : m_bus(bus)
{
    // Without a bus the object is never offered and the name never taken, so no call can arrive.
    if (!m_bus.isConnected()) {
        qCDebug(lcShell) << "no session bus, so other programs cannot reach Ombrel:" << m_bus.lastError().message();
        return;
    }
    // The object first: a call that comes as soon as the name is ours must find it.
    if (!m_bus.registerVirtualObject(kServicePath, this)) {
        qCDebug(lcShell) << "cannot offer" << kServicePath << "on the session bus";
        return;
    }
    // DontQueueService makes the request fail at once when another holder has the name instead of
    // waiting in line, and DontAllowReplacement keeps a later program from taking it over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        kServiceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    // Only a fresh ServiceRegistered reply counts as owning the name; an invalid reply or any
    // other answer leaves it unowned.
    m_ownsName = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!m_ownsName)
        qCDebug(lcShell) << "the name" << kServiceName << "is not ours:" << reply.error().message();
}

DBusSessionService::~DBusSessionService()
{
    // Each caller still waiting gets the ending error, so no client is left waiting until its own
    // timeout.
    for (const auto &[ticket, message] : m_waiting)
        m_bus.send(message.createErrorReply(kEndingError, QStringLiteral("Ombrel ended before taking the request")));
    m_waiting.clear();
    // The name is released only when it was taken here, so another holder's name is left alone.
    if (m_ownsName)
        m_bus.interface()->unregisterService(kServiceName);
    m_bus.unregisterObject(kServicePath);
}

// Reads the interface description from the program's resources; an unreadable resource gives an
// empty string.
QString DBusSessionService::interfaceXml()
{
    registerServiceResources();
    QFile file(QStringLiteral(":/ombrel/io.github.ombrel.Ombrel1.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every path gets the same text, computed once and kept for the rest of the program.
QString DBusSessionService::introspect(const QString &) const
{
    // The interface element of the shipped document; Qt adds the standard interfaces around it.
    static const QString xml = [] {
        const QString document = interfaceXml();
        const qsizetype from = document.indexOf(QStringLiteral("<interface"));
        const QString close = QStringLiteral("</interface>");
        const qsizetype to = document.lastIndexOf(close);
        // Takes everything from the first "<interface" to the end of the last "</interface>", so
        // several interfaces come through together; when either tag is missing the result is
        // empty.
        return from < 0 || to < from ? QString() : document.mid(from, to + close.size() - from) + QLatin1Char('\n');
    }();
    return xml;
}

bool DBusSessionService::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    // Returning false leaves a message to Qt's own handling.
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    if (message.interface() == kProperties) {
        properties(message);
        return true;
    }
    static const ServiceCall calls[] = { ServiceCall::Say, ServiceCall::SpeakTime, ServiceCall::ShowCharacter,
        ServiceCall::HideCharacter, ServiceCall::ShowOptions };
    // The member is looked up before the interface is checked, because a call without an interface
    // is accepted when its member is one of these five.
    const auto found = std::find_if(std::begin(calls), std::end(calls),
        [&](ServiceCall call) { return message.member() == QLatin1String(serviceCallName(call)); });
    const bool ours = message.interface() == kServiceInterface;
    // Without an interface named, the member decides; Qt answers Introspect, Ping and the like.
    if (!ours && (!message.interface().isEmpty() || found == std::end(calls)))
        return false;
    // Reached only for our interface with a member that is not one of its methods.
    if (found == std::end(calls)) {
        m_bus.send(message.createErrorReply(
            QDBusError::UnknownMethod, QStringLiteral("%1 has no method %2").arg(kServiceInterface, message.member())));
        return true;
    }
    call(message, *found);
    return true;
}

void DBusSessionService::call(const QDBusMessage &message, ServiceCall call)
{
    // Say takes exactly one string, and every other call takes none.
    const QString signature = call == ServiceCall::Say ? QStringLiteral("s") : QString();
    // The arguments are checked before the ending test, so a malformed call gets InvalidArgs even
    // while Ombrel ends.
    if (message.signature() != signature) {
        m_bus.send(invalidArguments(message, signature));
        return;
    }
    if (!m_events) {
        m_bus.send(message.createErrorReply(kEndingError, QStringLiteral("Ombrel is ending")));
        return;
    }
    // Holds Qt's automatic reply back; answer() sends the real one once the logic has decided.
    message.setDelayedReply(true);
    // Tickets start at 1 and only grow, so one is never used for two calls.
    const std::uint64_t ticket = ++m_lastTicket;
    m_waiting.emplace(ticket, message);
    ServiceRequest request { ticket, call, {} };
    if (call == ServiceCall::Say)
        request.text = message.arguments().value(0).toString().toStdString();
    qCDebug(lcShell) << "request" << message.member() << "from" << message.service();
    m_events->onRequest(request);
}

// An unknown or already answered ticket is dropped without a reply, so a second answer for the
// same call sends nothing.
void DBusSessionService::answer(std::uint64_t ticket, ServiceAnswer answer)
{
    const auto waiting = m_waiting.find(ticket);
    if (waiting == m_waiting.end())
        return;
    // The message is copied out first, since erasing the entry invalidates the iterator.
    const QDBusMessage message = waiting->second;
    m_waiting.erase(waiting);
    if (answer == ServiceAnswer::Done) {
        m_bus.send(message.createReply());
        return;
    }
    const ServiceError error = serviceError(answer);
    qCDebug(lcShell) << "refused" << message.member() << error.name;
    m_bus.send(message.createErrorReply(error.name, error.message));
}

QVariantMap DBusSessionService::propertyValues() const
{
    // The three properties, all read from the state last given to publish().
    return {
        { QStringLiteral("CharacterName"), QString::fromStdString(m_state.characterName) },
        { QStringLiteral("AlarmArmed"), m_state.alarmArmed },
        { QStringLiteral("AlarmTime"), QString::fromStdString(m_state.alarmTime) },
    };
}

void DBusSessionService::properties(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    const QString member = message.member();
    const QString interface = arguments.value(0).toString();
    // An empty interface name is taken to mean ours.
    const bool ours = interface == kServiceInterface || interface.isEmpty();
    if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
        // GetAll for a foreign interface gets an empty map, not an error.
        m_bus.send(message.createReply(ours ? propertyValues() : QVariantMap()));
        return;
    }
    if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss")) {
        const QVariantMap values = propertyValues();
        const auto value = values.find(arguments.value(1).toString());
        if (!ours || value == values.end()) {
            m_bus.send(message.createErrorReply(QDBusError::UnknownProperty,
                QStringLiteral("%1 has no property %2").arg(interface, arguments.value(1).toString())));
            return;
        }
        m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(*value))));
        return;
    }
    // Set is refused whatever its arguments.
    if (member == QLatin1String("Set")) {
        m_bus.send(message.createErrorReply(
            QDBusError::PropertyReadOnly, QStringLiteral("the properties of %1 are read-only").arg(kServiceInterface)));
        return;
    }
    // Also reached by GetAll or Get with the wrong signature.
    m_bus.send(message.createErrorReply(
        QDBusError::UnknownMethod, QStringLiteral("%1 has no method %2").arg(kProperties, member)));
}

void DBusSessionService::publish(const ServiceState &state)
{
    // The state is stored even without a bus, so later Get calls still read it.
    const QVariantMap before = propertyValues();
    m_state = state;
    QVariantMap changed = propertyValues();
    for (auto value = changed.begin(); value != changed.end();) {
        // Only values that differ stay in the map: when just AlarmArmed goes from false to true,
        // the signal carries AlarmArmed alone.
        if (before.value(value.key()) == value.value())
            value = changed.erase(value);
        else
            ++value;
    }
    if (changed.isEmpty() || !m_bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kServicePath, kProperties, QStringLiteral("PropertiesChanged"));
    // The PropertiesChanged arguments: the interface, the changed values, and an empty list of
    // invalidated names.
    signal << kServiceInterface << changed << QStringList();
    m_bus.send(signal);
}

std::unique_ptr<SessionService> makeSessionService()
{
    // Bound to the shared session bus connection.
    return std::make_unique<DBusSessionService>(QDBusConnection::sessionBus());
}

} // namespace ombrel::linux_platform
