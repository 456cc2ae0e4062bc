#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

namespace ombrel::linux_platform {

// One Ombrel per user session: the first one listens on a local socket in the session's runtime
// folder; a later one finds it there, asks it to bring up its options window, and ends.
class SingleInstance final : public QObject
{
public:
    explicit SingleInstance(QString socketPath);

    // True when another Ombrel answered and was asked to show itself.
    bool notifyRunning();
    // Starts listening; onShowRequest runs whenever a later start asks. False if that failed.
    bool listen(std::function<void()> onShowRequest);

    // $XDG_RUNTIME_DIR/ombrel.socket, or a per-user name in the temporary folder.
    static QString defaultSocketPath(const QString &runtimeDir, const QString &tempDir, unsigned userId);

private:
    void accept();

    QString m_path;
    QLocalServer m_server;
    std::function<void()> m_onShow;
};

} // namespace ombrel::linux_platform
