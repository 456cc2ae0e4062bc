#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;
class QTimer;

namespace ombrel::linux_platform {

// Puts a StatusNotifierItem and its menu on the session bus and keeps the item registered with the panel:
// with the StatusNotifierWatcher there at the start, and again each time one appears or takes over the
// name (a panel started late or restarted). Also tells whether a host is there to show the item.
class StatusNotifierPublisher final : public QObject
{
    Q_OBJECT

public:
    // item and menu are exported at kItemPath and kMenuPath; both must outlive the publisher.
    StatusNotifierPublisher(const QDBusConnection &bus, QObject *item, QObject *menu, QObject *parent = nullptr);
    ~StatusNotifierPublisher() override;

    static const QString kItemPath;
    static const QString kMenuPath;

    // Registers the item with the watcher there is or will be, and with each one after it.
    void publish();
    // Registers it with no further watcher. The watcher there keeps it until the program ends; a passive
    // item is hidden meanwhile.
    void withdraw();

    // Whether the first answer about a host has come; until then hostPresent() is false.
    bool hostKnown() const { return m_hostKnown; }
    bool hostPresent() const { return m_hostPresent; }

Q_SIGNALS:
    // The first answer, and every change after it.
    void hostChanged(bool present);
    // A watcher took the item.
    void registered();

private Q_SLOTS:
    void onHostRegistered();
    void onHostUnregistered();

private:
    void watcherOwnerChanged(const QString &newOwner);
    void registerItem();
    void queryHost();
    void setHost(bool present);

    QDBusConnection m_bus;
    QDBusServiceWatcher *const m_watch;
    // Retries a refused registration.
    QTimer *const m_retry;
    // Asks again for a host while a watcher has none: not every watcher announces one that comes later.
    QTimer *const m_hostPoll;
    QString m_watcherOwner;
    bool m_published = false;
    bool m_registered = false;
    bool m_hostKnown = false;
    bool m_hostPresent = false;
    int m_attempts = 0;
};

} // namespace ombrel::linux_platform
