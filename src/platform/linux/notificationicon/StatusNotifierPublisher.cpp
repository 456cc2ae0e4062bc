/*
 * Puts the item and its menu on the bus and keeps the item registered with whichever connection
 * owns the watcher name. The owner is learnt once from GetNameOwner and afterwards from the
 * service watcher; each new owner resets the attempts, registers the item if publish was called,
 * and asks whether a host is registered. Every reply carries the owner it was asked of and is
 * dropped if the owner changed meanwhile. Host presence comes from the watcher's signals and from
 * polling while no host is there, and hostChanged is emitted only on a first answer or a change.
 */
#include "platform/linux/notificationicon/StatusNotifierPublisher.h"

#include "platform/linux/base/LinuxLog.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

namespace ombrel::linux_platform {

namespace {
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that refuses or is not ready yet is asked again this often, this many times.
constexpr int kRetryMs = 500;
// At most 20 calls with 19 waits of kRetryMs between them, about ten seconds, before a refusing
// watcher is left alone until its owner changes or the item is published anew.
constexpr int kRegisterAttempts = 20;
// While no host is registered, the watcher is asked again this often.
constexpr int kHostPollMs = 2000;
} // namespace

const QString StatusNotifierPublisher::kItemPath = QStringLiteral("/StatusNotifierItem");
const QString StatusNotifierPublisher::kMenuPath = QStringLiteral("/MenuBar");

StatusNotifierPublisher::StatusNotifierPublisher(
    const QDBusConnection &bus, QObject *item, QObject *menu, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_watch(new QDBusServiceWatcher(kWatcher, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this))
    , m_retry(new QTimer(this))
    , m_hostPoll(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(kRetryMs);
    connect(m_retry, &QTimer::timeout, this, &StatusNotifierPublisher::registerItem);
    m_hostPoll->setSingleShot(true);
    m_hostPoll->setInterval(kHostPollMs);
    connect(m_hostPoll, &QTimer::timeout, this, &StatusNotifierPublisher::queryHost);
    // The timers are set up even without a bus, so the slots stay valid; with no bus publish does
    // nothing and nothing is registered.
    if (!m_bus.isConnected()) {
        // No session bus: no panel can host the item.
        m_hostKnown = true;
        return;
    }
    constexpr auto exported = QDBusConnection::ExportScriptableContents;
    // Only the objects' scriptable members are exported, which is why the item and the exporter
    // mark their D-Bus slots, signals and properties Q_SCRIPTABLE.
    if (!m_bus.registerObject(kItemPath, item, exported) || !m_bus.registerObject(kMenuPath, menu, exported))
        qCDebug(lcShell) << "cannot put the notification item on the bus";
    connect(m_watch, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &, const QString &, const QString &newOwner) { watcherOwnerChanged(newOwner); });
    // QtDBus follows the watcher's name to whichever connection holds it.
    m_bus.connect(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
        SLOT(onHostRegistered()));
    m_bus.connect(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostUnregistered"), this,
        SLOT(onHostUnregistered()));
    auto *const owner
        = new QDBusPendingCallWatcher(m_bus.interface()->asyncCall(QStringLiteral("GetNameOwner"), kWatcher), this);
    connect(owner, &QDBusPendingCallWatcher::finished, this, [this, owner] {
        owner->deleteLater();
        const QDBusPendingReply<QString> reply = *owner;
        // A change seen meanwhile is newer than this answer.
        if (!m_watcherOwner.isEmpty() || m_hostKnown)
            return;
        // An error, such as no one owning the name, counts as no watcher.
        watcherOwnerChanged(reply.isError() ? QString() : reply.value());
    });
}

StatusNotifierPublisher::~StatusNotifierPublisher()
{
    if (!m_bus.isConnected())
        return;
    // The objects are taken off the bus only here, at the end of the publisher's life.
    withdraw();
    m_bus.unregisterObject(kItemPath);
    m_bus.unregisterObject(kMenuPath);
}

void StatusNotifierPublisher::publish()
{
    // Does nothing while already published; with no watcher yet, registration waits for
    // watcherOwnerChanged.
    if (m_published || !m_bus.isConnected())
        return;
    m_published = true;
    m_registered = false;
    m_attempts = 0;
    if (!m_watcherOwner.isEmpty())
        registerItem();
}

void StatusNotifierPublisher::withdraw()
{
    // Only the flags change: a pending reply or a retry then sees m_published false and does
    // nothing.
    if (!m_published)
        return;
    m_published = false;
    m_registered = false;
}

void StatusNotifierPublisher::watcherOwnerChanged(const QString &newOwner)
{
    m_watcherOwner = newOwner;
    m_registered = false;
    m_attempts = 0;
    // An empty owner means the name is gone and any host with it, so both timers stop and
    // hostChanged(false) follows unless no host was already the known state.
    if (newOwner.isEmpty()) {
        qCDebug(lcShell) << "no status notifier watcher";
        m_retry->stop();
        m_hostPoll->stop();
        setHost(false);
        return;
    }
    qCDebug(lcShell) << "status notifier watcher at" << newOwner;
    if (m_published)
        registerItem();
    queryHost();
}

void StatusNotifierPublisher::registerItem()
{
    if (!m_published || m_watcherOwner.isEmpty())
        return;
    // Captured so that a reply from a watcher since replaced is ignored.
    const QString owner = m_watcherOwner;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, kWatcher, QStringLiteral("RegisterStatusNotifierItem"));
    // By its path: the watcher takes the caller's unique name with it. Hosts tell items by bus name, and a
    // well-known name of ours beside the unique one lets some of them (GNOME's) take the item twice over.
    call << kItemPath;
    auto *const pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, owner] {
        pending->deleteLater();
        if (owner != m_watcherOwner || !m_published)
            return;
        if (pending->isError()) {
            qCDebug(lcShell) << "the status notifier watcher refused the item:" << pending->error().message();
            // The counter resets on publish and on each new owner, so each gets its own 20
            // attempts.
            if (++m_attempts < kRegisterAttempts)
                m_retry->start();
            return;
        }
        m_registered = true;
        qCDebug(lcShell) << "notification item registered with the watcher";
        Q_EMIT registered();
    });
}

void StatusNotifierPublisher::queryHost()
{
    if (m_watcherOwner.isEmpty())
        return;
    const QString owner = m_watcherOwner;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    auto *const pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, owner] {
        pending->deleteLater();
        if (owner != m_watcherOwner)
            return;
        const QDBusPendingReply<QDBusVariant> reply = *pending;
        // An error or a value that is not true counts as no host, and polling goes on every
        // kHostPollMs until a host is seen or the watcher goes.
        const bool present = !reply.isError() && reply.value().variant().toBool();
        setHost(present);
        if (!present)
            m_hostPoll->start();
    });
}

void StatusNotifierPublisher::onHostRegistered()
{
    // The signal is taken at its word, and polling is only needed while no host is there.
    m_hostPoll->stop();
    setHost(true);
}

void StatusNotifierPublisher::onHostUnregistered()
{
    // One host leaving may leave others registered, so the watcher is asked rather than assumed
    // empty.
    queryHost();
}

void StatusNotifierPublisher::setHost(bool present)
{
    // Once the host is known, only a change emits; a first answer emits even when it is false,
    // which is how the icon learns there is no host.
    if (m_hostKnown && present == m_hostPresent)
        return;
    m_hostKnown = true;
    m_hostPresent = present;
    qCDebug(lcShell) << (present ? "a status notifier host is there" : "no status notifier host");
    Q_EMIT hostChanged(present);
}

} // namespace ombrel::linux_platform
