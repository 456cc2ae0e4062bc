#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace ombrel::test {

// A panel's StatusNotifierWatcher on a test's private bus: it records the items that register, and says
// whether a host is there as it is told to.
class StandInWatcher final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    // Takes the watcher's name on the connection; started() says whether it could.
    StandInWatcher(QDBusConnection bus, bool withHost)
        : m_bus(std::move(bus))
        , m_host(withHost)
    {
        m_started = m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                            | QDBusConnection::ExportAllProperties)
            && m_bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    ~StandInWatcher() override
    {
        m_bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }

    bool started() const { return m_started; }
    QStringList items() const { return m_items; }
    bool hostRegistered() const { return m_host; }
    int protocolVersion() const { return 0; }
    // The sender of each registration, in order.
    QStringList senders;

    // A host comes up later, as a panel's does, announced or not.
    void hostArrives(bool announced)
    {
        m_host = true;
        if (announced)
            Q_EMIT StatusNotifierHostRegistered();
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        m_items.append(service);
        senders.append(message.service());
        Q_EMIT StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString &) { }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString &item);
    void StatusNotifierItemUnregistered(const QString &item);
    void StatusNotifierHostRegistered();

private:
    QDBusConnection m_bus;
    QStringList m_items;
    bool m_host;
    bool m_started = false;
};

} // namespace ombrel::test
