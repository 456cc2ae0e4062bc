/*
 * Keeps one Ombrel per user: a new start calls notifyRunning, which connects to the socket path
 * and writes a show request, and only when nobody answers calls listen. From then on the server
 * runs the stored callback for every show request it reads. listen relies on that order when it
 * removes a socket left at the path.
 */
#include "platform/linux/shell/SingleInstance.h"

#include "platform/linux/LinuxLog.h"

#include <QLocalSocket>

namespace ombrel::linux_platform {

namespace {
constexpr int kConnectMs = 1000;
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
} // namespace

SingleInstance::SingleInstance(QString socketPath)
    : m_path(std::move(socketPath))
{
    // UserAccessOption restricts the socket to the user who created it.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

QString SingleInstance::defaultSocketPath(const QString &runtimeDir, const QString &tempDir, unsigned userId)
{
    if (!runtimeDir.isEmpty())
        return runtimeDir + QStringLiteral("/ombrel.socket");
    // Example: runtimeDir "/run/user/1000" gives "/run/user/1000/ombrel.socket"; an empty
    // runtimeDir with tempDir "/tmp" and user 1000 gives "/tmp/ombrel-1000.socket".
    return tempDir + QStringLiteral("/ombrel-%1.socket").arg(userId);
}

bool SingleInstance::notifyRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(kShowRequest);
    // True is returned once connected, even if the write has not gone out within the wait.
    socket.waitForBytesWritten(kConnectMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> onShowRequest)
{
    m_onShow = std::move(onShowRequest);
    if (m_server.listen(m_path))
        return true;
    // Nobody answered, so a socket left there belongs to an Ombrel that ended without cleaning up.
    QLocalServer::removeServer(m_path);
    return m_server.listen(m_path);
}

void SingleInstance::accept()
{
    // One newConnection signal can stand for several clients, so every pending connection is
    // taken.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray request = socket->readAll();
            // The trimmed request is "show", and startsWith also accepts a request with or without
            // its newline, or with more bytes after it.
            if (request.startsWith(kShowRequest.trimmed()) && m_onShow) {
                qCDebug(lcShell) << "second start: showing the options window";
                m_onShow();
            }
        });
    }
}

} // namespace ombrel::linux_platform
