#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace ombrel::test {

// A dbus-daemon of a test's own, on a configuration written for it alone: a session bus open to everyone on
// it that starts services on demand from one folder only. It never reads the machine's or the user's service
// folders nor the system's bus configuration, so what the machine has installed (a desktop's notification
// server, say) cannot answer on it. Stopped when the object goes.
class PrivateBus
{
public:
    struct Options
    {
        // The services it may start on demand; an empty folder of its own when not given.
        QString serviceFolder {};
        // The dbus-daemon to run; looked up on PATH when not given.
        QString daemon {};
        // More configuration elements, limits for instance.
        QString moreConfiguration {};
    };

    PrivateBus()
        : PrivateBus(Options {})
    {
    }
    explicit PrivateBus(const Options &options)
    {
        const QString daemon
            = options.daemon.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")) : options.daemon;
        if (daemon.isEmpty()) {
            m_daemonMissing = true;
            m_problem = QStringLiteral("dbus-daemon is not installed");
            return;
        }
        m_serviceFolder
            = options.serviceFolder.isEmpty() ? m_folder.filePath(QStringLiteral("services")) : options.serviceFolder;
        QFile config(m_folder.filePath(QStringLiteral("bus.conf")));
        if (!m_folder.isValid() || !QDir().mkpath(m_serviceFolder) || !config.open(QIODevice::WriteOnly)) {
            m_problem = QStringLiteral("cannot write the bus configuration");
            return;
        }
        config.write(configuration(m_folder.path(), m_serviceFolder, options.moreConfiguration).toUtf8());
        config.close();
        m_daemon.start(daemon,
            { QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1") });
        // It prints its address once it listens.
        const QDeadlineTimer deadline(30000);
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) { }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty())
            m_problem
                = QStringLiteral("dbus-daemon did not start: ") + QString::fromUtf8(m_daemon.readAllStandardError());
    }
    ~PrivateBus()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool started() const { return !m_address.isEmpty(); }
    // Why it did not start; empty when it did.
    const QString &problem() const { return m_problem; }
    bool daemonMissing() const { return m_daemonMissing; }
    const QString &address() const { return m_address; }
    const QString &serviceFolder() const { return m_serviceFolder; }

    // The whole configuration: listening in FOLDER, services from SERVICES and nowhere else, everything allowed,
    // and the generous limits of a desktop's session bus.
    static QString configuration(const QString &folder, const QString &services, const QString &more = {})
    {
        return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:dir=%1</listen>\n"
                              "  <auth>EXTERNAL</auth>\n"
                              "  <servicedir>%2</servicedir>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "  <limit name=\"max_incoming_bytes\">1000000000</limit>\n"
                              "  <limit name=\"max_outgoing_bytes\">1000000000</limit>\n"
                              "  <limit name=\"max_message_size\">1000000000</limit>\n"
                              "  <limit name=\"service_start_timeout\">120000</limit>\n"
                              "  <limit name=\"auth_timeout\">240000</limit>\n"
                              "%3"
                              "</busconfig>\n")
            .arg(folder.toHtmlEscaped(), services.toHtmlEscaped(), more);
    }

private:
    QTemporaryDir m_folder { QDir::tempPath() + QStringLiteral("/ombrel-bus.XXXXXX") };
    QString m_serviceFolder;
    QProcess m_daemon;
    QString m_address;
    QString m_problem;
    bool m_daemonMissing = false;
};

} // namespace ombrel::test
