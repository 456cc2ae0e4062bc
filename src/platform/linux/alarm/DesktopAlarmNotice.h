#pragma once

#include "platform/AlarmNotice.h"

#include <QDBusConnection>
#include <QObject>

#include <chrono>

namespace ombrel::linux_platform {

// The alarm's notice as a desktop notification (org.freedesktop.Notifications): critical, without a
// timeout, with a "Cancel" action. Every call is asynchronous; without a notification server the
// calls fail unseen and nothing is shown. A server that takes longer than patience to answer Notify
// is given up on: the notice it shows at last is closed at once.
class DesktopAlarmNotice final : public QObject, public AlarmNotice
{
    Q_OBJECT

public:
    explicit DesktopAlarmNotice(
        const QDBusConnection &bus, std::chrono::milliseconds patience = std::chrono::milliseconds(25000));
    // Takes a notice still shown away, so that no Cancel outlives the program.
    ~DesktopAlarmNotice() override;

    void setEventHandler(AlarmNoticeEvents *events) override { m_events = events; }
    void show(const std::string &summary, const std::string &body) override;
    void withdraw() override;

    // Calls that the server has not answered yet and that are not given up on.
    int waiting() const { return m_waiting; }
    // The server's id of the notice on screen; 0 while there is none.
    uint noticeId() const { return m_id; }

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    void close(uint id);

    QDBusConnection m_bus;
    std::chrono::milliseconds m_patience;
    AlarmNoticeEvents *m_events = nullptr;
    uint m_id = 0;
    // Counts show and withdraw calls, so that a late answer to Notify knows it is out of date.
    quint64 m_generation = 0;
    int m_waiting = 0;
};

} // namespace ombrel::linux_platform
