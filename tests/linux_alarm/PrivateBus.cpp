/*
 * Starts a dbus-daemon with the session configuration as a child process and keeps the address it
 * prints as its first output line; an empty address marks a bus that did not start, and the
 * destructor stops the daemon.
 */
#include "PrivateBus.h"

#include "TestSupport.h"

#include <QStandardPaths>

namespace ombrel::test {

PrivateBus::PrivateBus()
{
    // Found before the tests narrowed PATH, where they do.
    const QString daemon = stubs().dbusDaemon.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"))
                                                        : stubs().dbusDaemon;
    if (daemon.isEmpty())
        return;
    m_daemon.start(daemon,
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
            QStringLiteral("--print-address=1") });
    if (!m_daemon.waitForStarted(10000))
        return;
    // The daemon prints its address once it listens.
    if (!waitFor([this] { return m_daemon.canReadLine() || m_daemon.state() != QProcess::Running; }))
        return;
    // A daemon that exited without printing leaves this empty, so started() stays false.
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000))
        m_daemon.kill();
    m_daemon.waitForFinished(5000);
}

} // namespace ombrel::test
