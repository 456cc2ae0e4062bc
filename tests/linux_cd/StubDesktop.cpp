/*
 * Sets up a private D-Bus bus with a stub UDisks2 service and a stub xdg-open for tests.
 * StubDesktop starts the bus, moves StubUdisks onto a thread of its own and registers it as a
 * virtual object, so it answers every path below /org/freedesktop/UDisks2. StubUdisks answers
 * LoopSetup, Mount, Unmount and loop Delete with canned replies and records each call under a
 * mutex, since calls arrive on its thread while tests read them from another. The xdg-open stub,
 * put first on PATH, appends its arguments to a file that opened() reads back. The destructor
 * undoes these steps.
 */
#include "StubDesktop.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QStandardPaths>

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace ombrel::test {

bool StubUdisks::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    QDBusConnection bus(connection);
    const QList<QVariant> arguments = message.arguments();
    if (message.member() == QStringLiteral("LoopSetup") && arguments.size() == 2) {
        // LoopSetup carries a file descriptor and an options map. The descriptor is resolved
        // through /proc to the path it refers to.
        const QDBusUnixFileDescriptor fd = qdbus_cast<QDBusUnixFileDescriptor>(arguments.at(0));
        const QVariantMap options = qdbus_cast<QVariantMap>(arguments.at(1));
        // readlink writes no terminator, so the buffer starts zeroed and the read leaves room for
        // one.
        char target[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd.fileDescriptor());
        if (::readlink(link.c_str(), target, sizeof target - 1) < 0)
            target[0] = '\0';
        // For example, "LoopSetup /tmp/x/disc.iso read-only".
        record(std::string("LoopSetup ") + target
            + (options.value(QStringLiteral("read-only")).toBool() ? " read-only" : ""));
        // When refuseLoop is set the call fails with NotAuthorized. Otherwise each setup gets the
        // next loop path: loop0, then loop1.
        if (refuseLoop)
            bus.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.UDisks2.Error.NotAuthorized"), QStringLiteral("not allowed")));
        else
            bus.send(message.createReply(QVariant::fromValue(
                QDBusObjectPath(QStringLiteral("/org/freedesktop/UDisks2/block_devices/loop%1").arg(m_nextLoop++)))));
        // Returning true tells Qt the message was answered.
        return true;
    }
    if (message.member() == QStringLiteral("Mount")) {
        record("Mount " + message.path().toStdString());
        // Every mount answers with the same fixed mount point.
        bus.send(message.createReply(QStringLiteral("/run/media/test/DATA")));
        return true;
    }
    // Delete is handled only on the Loop interface, and Unmount on any interface.
    if (message.member() == QStringLiteral("Unmount")
        || (message.member() == QStringLiteral("Delete")
            && message.interface() == QStringLiteral("org.freedesktop.UDisks2.Loop"))) {
        record(message.member().toStdString() + " " + message.path().toStdString());
        bus.send(message.createReply());
        return true;
    }
    // Any other message is left unanswered by the stub.
    return false;
}

void StubUdisks::record(const std::string &call)
{
    // Calls come in on the stub's thread, so recording and reading share this lock.
    std::lock_guard lock(m_mutex);
    m_calls.push_back(call);
}

std::vector<std::string> StubUdisks::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void StubUdisks::clearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

StubDesktop::StubDesktop()
{
    // Without a bus the problem is kept for tests to report, and nothing else is set up.
    if (!m_bus.started()) {
        problem = m_bus.problem().toStdString();
        toolMissing = m_bus.daemonMissing();
        return;
    }
    busAddress = m_bus.address();
    // The thread is started before udisks moves to it, so the stub's calls are handled off the
    // test's thread.
    m_udisksThread.start();
    udisks.moveToThread(&m_udisksThread);
    m_connection = QStringLiteral("stub-udisks");
    // A named connection lets the destructor find and close this same connection.
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connection);
    if (!bus.registerService(QStringLiteral("org.freedesktop.UDisks2"))
        || !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/UDisks2"), &udisks, QDBusConnection::SubPath)) {
        problem = "cannot serve udisks on the private bus";
        return;
    }

    QFile opener(m_dir.filePath(QStringLiteral("xdg-open")));
    opener.open(QIODevice::WriteOnly);
    // Each run appends one line holding all its arguments.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n")
                     .arg(m_dir.filePath(QStringLiteral("opened")))
                     .toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_oldPath = qgetenv("PATH");
    // The stub directory is put in front of the old PATH, so xdg-open resolves to the stub.
    qputenv("PATH", m_dir.path().toUtf8() + ':' + m_oldPath);
}

StubDesktop::~StubDesktop()
{
    if (!m_oldPath.isEmpty())
        qputenv("PATH", m_oldPath);
    if (!m_connection.isEmpty()) {
        QDBusConnection::connectToBus(busAddress, m_connection)
            .unregisterObject(QStringLiteral("/org/freedesktop/UDisks2"), QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(m_connection);
    }
    if (m_udisksThread.isRunning()) {
        QThread *const home = QThread::currentThread();
        // moveToThread must run on the object's current thread, so udisks is moved back from its
        // own thread and the caller blocks until that is done, before the thread is stopped.
        QMetaObject::invokeMethod(
            &udisks, [this, home] { udisks.moveToThread(home); }, Qt::BlockingQueuedConnection);
        m_udisksThread.quit();
        m_udisksThread.wait();
    }
}

std::vector<std::string> StubDesktop::opened() const
{
    std::vector<std::string> lines;
    QFile file(m_dir.filePath(QStringLiteral("opened")));
    // With no file, nothing was opened and the list is empty.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd())
        lines.push_back(QString::fromUtf8(file.readLine()).trimmed().toStdString());
    return lines;
}

} // namespace ombrel::test
