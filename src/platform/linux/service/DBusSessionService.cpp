/*
 * Runs the D-Bus side of the session service across two threads. A ServiceDoor on its own thread
 * records each waiting method call in the shared ServiceLedger and emits a request, which is
 * queued to this object on the GUI thread. deliver hands the request to the event handler, holds
 * it in m_early until a handler is set, or refuses it once the ledger is marked ended. answer
 * looks up the ticket, removes it and sends the reply. The ledger's mutex guards the waiting
 * calls, the state, the bus and the ended flag, and every send happens after the lock is released,
 * from a copy of the bus.
 */
#include "platform/linux/service/DBusSessionService.h"

#include "platform/linux/Factories.h"
#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/service/ServiceNames.h"

#include <QFile>
#include <QMutexLocker>

#include <utility>
#include <vector>

// A static library's resources are registered only when asked for, from outside any namespace.
static void registerServiceResources()
{
    Q_INIT_RESOURCE(service);
}

namespace ombrel::linux_platform {

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

DBusSessionService::DBusSessionService(const QString &address)
    : m_door(new ServiceDoor(address, m_ledger))
{
    m_thread.setObjectName(QStringLiteral("ombrel-service"));
    // Handed on in the order they came, as the GUI thread's events.
    connect(m_door, &ServiceDoor::requested, this, &DBusSessionService::deliver, Qt::QueuedConnection);
    // The door is opened on this thread, so ownsName is known when the constructor returns. Only
    // then is the door moved, so that its later work runs on the service thread.
    m_ownsName = m_door->open();
    m_door->moveToThread(&m_thread);
    m_thread.start();
}

DBusSessionService::~DBusSessionService()
{
    std::map<std::uint64_t, QDBusMessage> waiting;
    QDBusConnection bus { QString() };
    {
        const QMutexLocker lock(&m_ledger.mutex);
        // Marking the ledger ended makes the door refuse new calls. Swapping out the waiting calls
        // means a later answer cannot find a call that gets the ending error here.
        m_ledger.ended = true;
        std::swap(waiting, m_ledger.waiting);
        bus = m_ledger.bus;
    }
    for (const auto &[ticket, message] : waiting)
        bus.send(message.createErrorReply(kEndingError, QStringLiteral("Ombrel ended before taking the request")));
    bus = QDBusConnection(QString());
    // Closed from the door's thread, which answers what comes meanwhile.
    QMetaObject::invokeMethod(
        m_door, [door = m_door] { door->close(); }, Qt::BlockingQueuedConnection);
    // The thread stops only after close has run, and the door is deleted after wait, so none of
    // its slots is still running.
    m_thread.quit();
    m_thread.wait();
    delete m_door;
}

void DBusSessionService::setEventHandler(SessionServiceEvents *events)
{
    m_events = events;
    // A null handler ends the service: the door refuses later calls, and deliver refuses requests
    // that are already queued.
    if (!events) {
        const QMutexLocker lock(&m_ledger.mutex);
        m_ledger.ended = true;
    } else if (!m_early.empty()) {
        // Requests that came before the logic was there, handed on in their order once this call is over.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // std::exchange empties m_early before the loop, so a deliver that queues a
                // request again does not change the vector being walked.
                for (const ServiceRequest &request : std::exchange(m_early, {}))
                    deliver(request);
            },
            Qt::QueuedConnection);
    }
}

QString DBusSessionService::interfaceXml()
{
    registerServiceResources();
    QFile file(QStringLiteral(":/ombrel/io.github.ombrel.Ombrel1.xml"));
    // If the resource cannot be opened, an empty string is returned, and ServiceDoor::introspect
    // then offers no interface element.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void DBusSessionService::deliver(const ServiceRequest &request)
{
    if (m_events) {
        qCDebug(lcShell) << "request" << serviceCallName(request.call);
        m_events->onRequest(request);
        return;
    }
    QDBusConnection bus { QString() };
    QDBusMessage message;
    {
        const QMutexLocker lock(&m_ledger.mutex);
        if (!m_ledger.ended) {
            // The logic is not there yet: the request waits for it.
            m_early.push_back(request);
            return;
        }
        // The logic went while the request was on its way.
        const auto waiting = m_ledger.waiting.find(request.ticket);
        // A ticket that is already answered, or that was cleared after a disconnect, is not in the
        // map, and nothing is sent.
        if (waiting == m_ledger.waiting.end())
            return;
        message = waiting->second;
        m_ledger.waiting.erase(waiting);
        bus = m_ledger.bus;
    }
    bus.send(message.createErrorReply(kEndingError, QStringLiteral("Ombrel is ending")));
}

void DBusSessionService::answer(std::uint64_t ticket, ServiceAnswer answer)
{
    QDBusConnection bus { QString() };
    QDBusMessage message;
    {
        const QMutexLocker lock(&m_ledger.mutex);
        const auto waiting = m_ledger.waiting.find(ticket);
        // An unknown ticket is ignored, so each call gets at most one reply.
        if (waiting == m_ledger.waiting.end())
            return;
        message = waiting->second;
        m_ledger.waiting.erase(waiting);
        bus = m_ledger.bus;
    }
    if (answer == ServiceAnswer::Done) {
        bus.send(message.createReply());
        return;
    }
    const ServiceError error = serviceError(answer);
    qCDebug(lcShell) << "refused" << message.member() << error.name;
    bus.send(message.createErrorReply(error.name, error.message));
}

QVariantMap DBusSessionService::propertyValues(const ServiceState &state)
{
    return {
        { QStringLiteral("CharacterName"), QString::fromStdString(state.characterName) },
        { QStringLiteral("AlarmArmed"), state.alarmArmed },
        { QStringLiteral("AlarmTime"), QString::fromStdString(state.alarmTime) },
    };
}

void DBusSessionService::publish(const ServiceState &state)
{
    QDBusConnection bus { QString() };
    QVariantMap before;
    {
        const QMutexLocker lock(&m_ledger.mutex);
        // The old values are read under the same lock as the update, so two publishes cannot both
        // compare against the same earlier state.
        before = propertyValues(m_ledger.state);
        m_ledger.state = state;
        bus = m_ledger.bus;
    }
    QVariantMap changed = propertyValues(state);
    // Only the values that differ are kept: if just AlarmArmed goes from false to true, the signal
    // carries that one entry.
    for (auto value = changed.begin(); value != changed.end();) {
        if (before.value(value.key()) == value.value())
            value = changed.erase(value);
        else
            ++value;
    }
    // The state is stored even when no signal goes out, so a later Get reads the new values.
    if (changed.isEmpty() || !bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kServicePath, kProperties, QStringLiteral("PropertiesChanged"));
    // PropertiesChanged carries the interface name, the changed values and an empty list of
    // invalidated names.
    signal << kServiceInterface << changed << QStringList();
    bus.send(signal);
}

std::unique_ptr<SessionService> makeSessionService()
{
    return std::make_unique<DBusSessionService>();
}

} // namespace ombrel::linux_platform
