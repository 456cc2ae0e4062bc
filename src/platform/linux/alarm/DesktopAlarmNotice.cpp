/*
 * Shows and withdraws one alarm notice through the desktop notification service over D-Bus, and
 * passes a click on its Cancel action to the event handler. show sends Notify asynchronously and
 * keeps the returned id in m_id. withdraw and the destructor send CloseNotification for that id.
 * Each show and each withdraw raises m_generation, so an answer to an older Notify is closed
 * instead of kept. A patience timer per call decides how long m_waiting counts it; an answer after
 * that is late, and its notice is closed.
 */
#include "platform/linux/alarm/DesktopAlarmNotice.h"

#include "platform/linux/Factories.h"
#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/language/CoreTexts.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QVariantMap>

namespace ombrel::linux_platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kCancel = QStringLiteral("cancel");
// Urgency 2 is "critical" in the notification specification.
constexpr uchar kCritical = 2;
// How long a late answer to Notify is still listened for, so that its notice can be closed.
constexpr int kLateAnswerMs = 10 * 60 * 1000;

} // namespace

// These signals arrive for every application's notices, so the slots filter them by id.
DesktopAlarmNotice::DesktopAlarmNotice(const QDBusConnection &bus, std::chrono::milliseconds patience)
    : m_bus(bus)
    , m_patience(patience)
{
    // QtDBus subscribes to signals by slot signature only.
    m_bus.connect(
        kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
        SLOT(onNotificationClosed(uint, uint)));
}

DesktopAlarmNotice::~DesktopAlarmNotice()
{
    if (m_id != 0)
        close(m_id);
}

void DesktopAlarmNotice::show(const std::string &summary, const std::string &body)
{
    // Remembered by this call, so its answer can tell whether a later show or withdraw came in
    // between.
    const quint64 generation = ++m_generation;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints {
        { QStringLiteral("urgency"), QVariant::fromValue(kCritical) },
        { QStringLiteral("desktop-entry"), QStringLiteral("ombrel") },
        { QStringLiteral("category"), QStringLiteral("x-ombrel.alarm") },
    };
    // m_id is sent as the id to replace, so a notice already on screen is replaced rather than
    // doubled; 0 asks for a new one.
    call << QStringLiteral("Ombrel") << m_id << QStringLiteral("ombrel")
         << translatedCoreText(QString::fromStdString(summary)) << translatedCoreText(QString::fromStdString(body))
         << QStringList { kCancel, QCoreApplication::translate("Notice", "Cancel") } << hints
         << qint32(0); // stays until withdrawn
    qCDebug(lcAlarm) << "notify" << QString::fromStdString(summary);
    ++m_waiting;
    // The D-Bus timeout is far longer than the patience timer, so a late answer still arrives and
    // its notice can be closed.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kLateAnswerMs), this);
    // A child of the watcher, so it is deleted together with it.
    auto *patience = new QTimer(watcher);
    patience->setSingleShot(true);
    // Once the timer fires, it is inactive. The finished handler then treats the answer as late
    // and does not count it down a second time.
    connect(patience, &QTimer::timeout, this, [this] {
        --m_waiting;
        qCDebug(lcAlarm) << "no answer to the notice: given up";
    });
    patience->start(m_patience);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, patience, generation] {
        const bool late = !patience->isActive();
        if (!late) {
            patience->stop();
            --m_waiting;
        }
        watcher->deleteLater();
        // Reading the reply after deleteLater is fine, because deletion waits for the event loop.
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qCDebug(lcAlarm) << "no notice:" << reply.error().message();
            return;
        }
        // Given up on, withdrawn or replaced while the server was answering: nothing else would take it away.
        if (late || generation != m_generation) {
            close(reply.value());
            // The server may have answered with the id already held, when it replaced that notice.
            if (reply.value() == m_id)
                m_id = 0;
            return;
        }
        m_id = reply.value();
    });
}

// The generation rises even without a notice on screen, so a Notify still in flight is closed when
// its answer comes.
void DesktopAlarmNotice::withdraw()
{
    ++m_generation;
    if (m_id == 0)
        return;
    close(m_id);
    m_id = 0;
}

void DesktopAlarmNotice::close(uint id)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    // Sent without waiting for the answer.
    call << id;
    // Nothing to do with the answer; the call must only not wait for it.
    m_bus.send(call);
}

void DesktopAlarmNotice::onActionInvoked(uint id, const QString &action)
{
    // Skips other applications' notices and any action but Cancel; id 0 never names a real notice.
    if (id == 0 || id != m_id || action != kCancel)
        return;
    qCDebug(lcAlarm) << "notice cancelled";
    if (m_events)
        m_events->onNoticeCancelled();
}

void DesktopAlarmNotice::onNotificationClosed(uint id, uint)
{
    // Once the server has closed the notice, withdraw and the destructor no longer try to close it
    // again.
    if (id != 0 && id == m_id)
        m_id = 0;
}

std::unique_ptr<AlarmNotice> makeAlarmNotice()
{
    // Uses the session bus and the default patience.
    return std::make_unique<DesktopAlarmNotice>(QDBusConnection::sessionBus());
}

} // namespace ombrel::linux_platform
