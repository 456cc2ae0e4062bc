#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace ombrel::test {

// Stands in for systemd-logind on a private bus: records each call, and refuses it when told to.
class FakeLoginManager final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // Takes the logind name and object on the bus at that address; false when it could not.
    bool serve(const QString &address)
    {
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("fake-login")));
        return m_bus->isConnected()
            && m_bus->registerObject(QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::ExportAllSlots)
            && m_bus->registerService(QStringLiteral("org.freedesktop.login1"));
    }
    ~FakeLoginManager() override
    {
        if (m_bus)
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-login"));
    }

    // "PowerOff interactive=1 auth=1": the method, its argument, and whether the caller allowed an
    // authorisation dialog.
    QStringList calls;
    // An error name to answer with; empty to accept.
    QString refuseWith;

public Q_SLOTS:
    void PowerOff(bool interactive) { record(QStringLiteral("PowerOff"), interactive); }
    void Reboot(bool interactive) { record(QStringLiteral("Reboot"), interactive); }

private:
    void record(const QString &method, bool interactive)
    {
        calls << QStringLiteral("%1 interactive=%2 auth=%3")
                     .arg(method)
                     .arg(int(interactive))
                     .arg(int(message().isInteractiveAuthorizationAllowed()));
        if (!refuseWith.isEmpty())
            sendErrorReply(refuseWith, QStringLiteral("refused by the test"));
    }

    std::unique_ptr<QDBusConnection> m_bus;
};

} // namespace ombrel::test
