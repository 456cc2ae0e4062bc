#include "platform/linux/instance/SingleInstance.h"

#include "platform/linux/base/LinuxLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {
constexpr int kConnectMs = 1000;
// The holder listens right after taking the lock; a start that finds it taken waits this long for
// the socket, looking again every few milliseconds.
constexpr int kHandOverMs = 10000;
constexpr int kRetryMs = 20;
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
} // namespace

SingleInstance::SingleInstance(QString socketPath)
    : m_path(std::move(socketPath))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
    if (m_lockFile >= 0)
        ::close(m_lockFile);
}

QString SingleInstance::lockPathFor(const QString &socketPath)
{
    const QString suffix = QStringLiteral(".socket");
    if (socketPath.endsWith(suffix))
        return socketPath.chopped(suffix.size()) + QStringLiteral(".lock");
    return socketPath + QStringLiteral(".lock");
}

SingleInstance::Lock SingleInstance::takeLock()
{
    if (m_lockFile >= 0)
        return Lock::Taken;
    const QByteArray path = QFile::encodeName(lockPathFor(m_path));
    const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        qCWarning(lcShell) << "cannot open the lock file" << path << ::strerror(errno);
        return Lock::Unusable;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(file);
        if (error == EWOULDBLOCK)
            return Lock::HeldElsewhere;
        qCWarning(lcShell) << "cannot lock" << path << ::strerror(error);
        return Lock::Unusable;
    }
    m_lockFile = file;
    return Lock::Taken;
}

bool SingleInstance::startListening()
{
    // Only the lock's holder gets here, so a socket left there belongs to an Ombrel that has ended.
    QLocalServer::removeServer(m_path);
    if (m_server.listen(m_path))
        return true;
    qCWarning(lcShell) << "cannot listen on" << m_path << m_server.errorString();
    return false;
}

bool SingleInstance::claim(bool askToShow)
{
    if (m_path.isEmpty()) {
        qCWarning(lcShell) << "no folder of the user's own can hold the lock: nothing keeps a second copy out";
        return true;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (takeLock()) {
        case Lock::Taken:
            // Without a socket a later start cannot reach us, but this one still runs.
            startListening();
            return true;
        case Lock::Unusable:
            // No lock to be had: the socket alone decides, as well as it can.
            if (notifyRunning(askToShow)) {
                m_answered = true;
                return false;
            }
            startListening();
            return true;
        case Lock::HeldElsewhere:
            if (notifyRunning(askToShow)) {
                m_answered = true;
                return false;
            }
            break;
        }
        if (waited.elapsed() >= kHandOverMs) {
            qCWarning(lcShell) << "another Ombrel holds" << lockPathFor(m_path) << "but does not answer";
            return false;
        }
        QThread::msleep(kRetryMs);
    }
}

void SingleInstance::connectNotify(const QMetaMethod &signal)
{
    if (signal != QMetaMethod::fromSignal(&SingleInstance::showRequested) || !m_showPending)
        return;
    // From the event loop, as the asks that come later are answered, and once the connection is made.
    m_showPending = false;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT showRequested(); }, Qt::QueuedConnection);
}

bool SingleInstance::notifyRunning(bool askToShow)
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    if (askToShow) {
        socket.write(kShowRequest);
        socket.waitForBytesWritten(kConnectMs);
    }
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    return takeLock() == Lock::Taken && startListening();
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith(kShowRequest.trimmed()))
                asked();
        });
    }
}

void SingleInstance::asked()
{
    qCDebug(lcShell) << "second start: showing the options window";
    if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::showRequested)))
        Q_EMIT showRequested();
    else
        m_showPending = true;
}

} // namespace ombrel::linux_platform
