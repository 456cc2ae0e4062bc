#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <memory>

namespace ombrel::test {

// Stands in for the desktop's notification server on a private bus: keeps every Notify call and the
// notices on screen, and lets the test act as the person (invoke an action).
class FakeNotificationServer final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice
    {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = -1;
    };

    // Takes the service's name and object on the bus at that address; false when it could not.
    bool serve(const QString &address)
    {
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("fake-notifications")));
        return m_bus->isConnected()
            && m_bus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && m_bus->registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~FakeNotificationServer() override
    {
        if (m_bus)
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    }

    bool connected() const { return m_bus && m_bus->isConnected(); }

    // Every Notify, in order; the id of the n-th is n + 1.
    QList<Notice> notified;
    // Ids on screen.
    QList<uint> open;
    // Ids asked to close, in order.
    QList<uint> closeCalls;
    // How long Notify takes to answer, as a server that is busy elsewhere.
    int answerAfterMs = 0;

    // The person chooses an action; the server closes the notice afterwards, as servers do.
    void invoke(uint id, const QString &action)
    {
        Q_EMIT ActionInvoked(id, action);
        open.removeAll(id);
        Q_EMIT NotificationClosed(id, 2);
    }

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary, const QString &body,
        const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        notified << Notice { appName, replacesId, summary, body, actions, hints, timeout };
        const uint id = replacesId != 0 ? replacesId : uint(notified.size());
        if (!open.contains(id))
            open << id;
        if (answerAfterMs > 0) {
            setDelayedReply(true);
            QTimer::singleShot(
                answerAfterMs, this, [this, answer = message().createReply(id)] { m_bus->send(answer); });
        }
        return id;
    }
    void CloseNotification(uint id)
    {
        closeCalls << id;
        if (open.removeAll(id) > 0)
            Q_EMIT NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() { return { QStringLiteral("actions"), QStringLiteral("body") }; }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    std::unique_ptr<QDBusConnection> m_bus;
};

} // namespace ombrel::test
