#pragma once

#include "platform/SystemActions.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QString>

namespace ombrel::linux_platform {

// Shuts down and restarts through systemd-logind ("PowerOff", "Reboot"), interactively so that the
// desktop may ask the user for authorisation. When logind cannot be reached, runs "systemctl poweroff"
// or "systemctl reboot" instead. Nothing is started through a shell, and nothing is reported back.
class LogindSystemActions final : public SystemActions
{
public:
    // busAddress: the bus that logind answers on; empty for the system bus. systemctl: the fallback
    // program, searched on PATH unless it names a path.
    explicit LogindSystemActions(QString busAddress = {}, QString systemctl = QStringLiteral("systemctl"));
    ~LogindSystemActions() override;
    LogindSystemActions(const LogindSystemActions &) = delete;
    LogindSystemActions &operator=(const LogindSystemActions &) = delete;

    void shutdown() override;
    void reboot() override;

    // Requests that logind has not answered yet.
    int waiting() const { return m_waiting; }

    // True for the errors that mean nobody took the call, as opposed to logind refusing it.
    static bool unreachable(const QDBusError &error);

private:
    void request(const QString &method, const QString &verb);
    QDBusConnection connection();
    void fallBack(const QString &verb);

    QString m_busAddress;
    QString m_systemctl;
    QString m_connectionName;
    // Owns the watchers of calls still waiting for logind's answer.
    QObject m_pending;
    int m_waiting = 0;
};

} // namespace ombrel::linux_platform
