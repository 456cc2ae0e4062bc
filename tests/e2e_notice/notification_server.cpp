// A stand-in notification server for the session bus it is started on. Writes one line per call into
// the log file named on its command line, and, like a person, chooses "cancel" on the first notice that
// offers it, a second after it appeared; with --watch-only it only watches.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTextStream>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>

// Exported on the session bus as the notification service. Notify logs each notice and hands out
// ids counting up from 1. Only the first notice that offers "cancel" gets a scripted answer one
// second later: that action is invoked, then the notice is closed.
class NotificationServer final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // With cancels false, m_cancelled starts true, so no notice is ever answered.
    NotificationServer(const QString &logPath, bool cancels)
        : m_log(logPath)
        , m_cancelled(!cancels)
    {
    }
    bool open() { return m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text); }

public Q_SLOTS:
    uint Notify(const QString &appName, uint, const QString &, const QString &summary, const QString &body,
        const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        const uint id = ++m_last;
        write(QStringLiteral("notify %1 app=%2 summary=%3 body=%4 actions=%5 urgency=%6 timeout=%7")
                  .arg(id)
                  .arg(appName, summary, body, actions.join(QLatin1Char(',')))
                  .arg(hints.value(QStringLiteral("urgency")).toInt())
                  .arg(timeout));
        // The flag is set before the timer starts, so a second notice offering "cancel" within
        // that second does not schedule another answer.
        if (actions.contains(QStringLiteral("cancel")) && !m_cancelled) {
            m_cancelled = true;
            QTimer::singleShot(1000, this, [this, id] {
                write(QStringLiteral("invoke %1 cancel").arg(id));
                // The action signal goes out before the closed signal, the order a listener sees
                // when a person clicks a button.
                Q_EMIT ActionInvoked(id, QStringLiteral("cancel"));
                Q_EMIT NotificationClosed(id, 2);
            });
        }
        return id;
    }
    void CloseNotification(uint id) { write(QStringLiteral("close %1").arg(id)); }
    QStringList GetCapabilities() { return { QStringLiteral("actions"), QStringLiteral("body") }; }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    void write(const QString &line)
    {
        // Flushing after every line lets a test read the log while the server is still running.
        QTextStream(&m_log) << line << '\n';
        m_log.flush();
    }

    QFile m_log;
    uint m_last = 0;
    bool m_cancelled;
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // --watch-only counts only with exactly three arguments; either way the log path is the last
    // argument.
    const bool watchOnly = arguments.size() == 3 && arguments.at(1) == QStringLiteral("--watch-only");
    if (arguments.size() != 2 && !watchOnly) {
        std::fprintf(stderr, "usage: notification_server [--watch-only] LOG\n");
        return 2;
    }
    NotificationServer server(arguments.constLast(), !watchOnly);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The log opens before anything is registered on the bus. If any of the three steps fails, the
    // process exits with 1 instead of serving half set up.
    if (!server.open()
        || !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "notification_server: cannot serve on the session bus\n");
        return 1;
    }
    return QCoreApplication::exec();
}

#include "notification_server.moc"
