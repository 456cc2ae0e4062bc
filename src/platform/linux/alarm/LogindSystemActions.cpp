/*
 * Asks systemd-logind over D-Bus to power off or reboot, and starts systemctl instead when logind
 * cannot be reached. Both actions go through request. It picks the system bus or a named private
 * connection and sends the call asynchronously with interactive authorisation allowed. It counts
 * the call in m_waiting until the answer comes. A watcher owned by m_pending handles that answer:
 * success and refusals end there, while errors that unreachable takes to mean nobody listened
 * start the fallback.
 */
#include "platform/linux/alarm/LogindSystemActions.h"

#include "platform/linux/Factories.h"
#include "platform/linux/base/LinuxLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>

namespace ombrel::linux_platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
// Long enough for the user to answer an authorisation dialog; logind answers only after it.
constexpr int kAnswerTimeoutMs = 10 * 60 * 1000;

} // namespace

// The name includes the object's address, so two instances on the same address do not share one
// named connection.
LogindSystemActions::LogindSystemActions(QString busAddress, QString systemctl)
    : m_busAddress(std::move(busAddress))
    , m_systemctl(std::move(systemctl))
    , m_connectionName(QStringLiteral("ombrel-login-%1").arg(reinterpret_cast<quintptr>(this)))
{
}

LogindSystemActions::~LogindSystemActions()
{
    // Only the private connection is closed; the shared system bus is left alone.
    if (!m_busAddress.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

void LogindSystemActions::shutdown()
{
    request(QStringLiteral("PowerOff"), QStringLiteral("poweroff"));
}

void LogindSystemActions::reboot()
{
    request(QStringLiteral("Reboot"), QStringLiteral("reboot"));
}

bool LogindSystemActions::unreachable(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return true;
    default:
        // Any other error type counts as unreachable only when its name says the service has no
        // owner.
        return error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
    }
}

QDBusConnection LogindSystemActions::connection()
{
    if (m_busAddress.isEmpty())
        return QDBusConnection::systemBus();
    // A second request reuses the connection already open under this name.
    QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, m_connectionName);
    if (!bus.isConnected())
        QDBusConnection::disconnectFromBus(m_connectionName); // so that the next request tries afresh
    return bus;
}

void LogindSystemActions::request(const QString &method, const QString &verb)
{
    QDBusConnection bus = connection();
    if (!bus.isConnected()) {
        qCDebug(lcProcess) << "no bus for logind:" << bus.lastError().message();
        fallBack(verb);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    // The boolean argument of PowerOff and Reboot.
    call << true; // interactive
    call.setInteractiveAuthorizationAllowed(true);
    qCDebug(lcProcess) << "logind" << method;
    ++m_waiting;
    // The watcher is parented to m_pending and the lambda runs in m_pending's context. Destroying
    // this object therefore deletes unanswered watchers, and their handlers never run with a
    // dangling this.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), &m_pending);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_pending, [this, watcher, verb] {
        --m_waiting;
        watcher->deleteLater();
        if (!watcher->isError())
            return;
        const QDBusError error = watcher->error();
        qCDebug(lcProcess) << "logind answered" << error.name() << error.message();
        // A refusal (the user declined, not allowed) stands; only an absent logind is worked around.
        if (unreachable(error))
            fallBack(verb);
    });
}

void LogindSystemActions::fallBack(const QString &verb)
{
    qCDebug(lcProcess) << "start" << m_systemctl << verb;
    // The verb goes as a single argument to the program; no shell is involved.
    if (!QProcess::startDetached(m_systemctl, { verb }))
        qCDebug(lcProcess) << "cannot start" << m_systemctl;
}

std::unique_ptr<SystemActions> makeSystemActions()
{
    // Uses the system bus, with systemctl looked up on PATH.
    return std::make_unique<LogindSystemActions>();
}

} // namespace ombrel::linux_platform
