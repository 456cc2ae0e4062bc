#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace ombrel::linux_platform {

// One Ombrel per user session. The first one takes a lock file in a folder of the user's own
// (lockSocketPath) and then listens on a local socket beside it; a later one finds the lock taken, asks the holder
// through the socket to bring up its options window, and ends. The lock decides, so two starts close together cannot
// both win, and the kernel lets go of it when its holder ends however it ends.
class SingleInstance final : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QString socketPath);
    ~SingleInstance() override;

    // True when this start is the session's Ombrel and listens; false when the running one was asked
    // to show itself (or only found answering, without askToShow; or held the lock without ever answering).
    // Without a path it runs alone.
    bool claim(bool askToShow = true);
    // After a claim that returned false: whether the running one answered (and so was asked to show itself).
    bool answered() const { return m_answered; }

    // True when another Ombrel answered; it was asked to show itself when askToShow is set.
    bool notifyRunning(bool askToShow = true);
    // Takes the lock and starts listening, replacing a socket left by an Ombrel that ended. False when
    // another one holds the lock or listening failed.
    bool listen();

    // The lock file beside a socket: ombrel.socket -> ombrel.lock.
    static QString lockPathFor(const QString &socketPath);

Q_SIGNALS:
    // A later start asks to see the options window. An ask that came while nobody was connected is told,
    // from the event loop, to the first to connect.
    void showRequested();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    enum class Lock
    {
        Taken,
        HeldElsewhere,
        Unusable
    };
    Lock takeLock();
    bool startListening();
    void accept();
    void asked();

    QString m_path;
    QLocalServer m_server;
    int m_lockFile = -1;
    bool m_showPending = false;
    bool m_answered = false;
};

} // namespace ombrel::linux_platform
