// How long the notification item takes to register with a panel's StatusNotifierWatcher that appears while
// Ombrel runs (a panel started late or restarted): the real icon on a private dbus-daemon, a bare watcher on
// a second connection that takes the watcher's name, and the time until the item's registration reaches
// it. Repeated, the watcher going away between rounds. Needs dbus-daemon; prints, never asserts.
//   bench_sni_registration [rounds]
#include "platform/linux/notificationicon/LinuxNotificationIcon.h"
#include "support/PrivateBus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A watcher that answers what the item asks and notes when the item registers.
class BareWatcher final : public QDBusVirtualObject
{
public:
    std::atomic<Clock::rep> registeredAt { 0 };

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() == QLatin1String("RegisterStatusNotifierItem")) {
            registeredAt = Clock::now().time_since_epoch().count();
            connection.send(message.createReply());
            return true;
        }
        if (message.member() == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
            return true;
        }
        return false;
    }
};

bool pumpUntil(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString daemonPath = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemonPath.isEmpty()) {
        std::fprintf(stderr, "dbus-daemon is not installed\n");
        return 1;
    }
    const ombrel::test::PrivateBus bus({ .daemon = daemonPath });
    if (!bus.started()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(bus.problem()));
        return 1;
    }
    const QString address = bus.address();
    int status = 0;
    {
        QDBusConnection program = QDBusConnection::connectToBus(address, QStringLiteral("program"));
        QDBusConnection panel = QDBusConnection::connectToBus(address, QStringLiteral("panel"));
        ombrel::linux_platform::LinuxNotificationIcon icon(program);
        icon.add("Ombrel v1.0");
        BareWatcher watcher;
        panel.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher);
        std::vector<double> ms;
        for (int round = 0; round < rounds; ++round) {
            watcher.registeredAt = 0;
            const Clock::time_point appeared = Clock::now();
            panel.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
            if (!pumpUntil([&] { return watcher.registeredAt != 0; }, 10000)) {
                std::fprintf(stderr, "round %d: no registration within 10 s\n", round + 1);
                status = 1;
                break;
            }
            const Clock::time_point registered { Clock::duration(watcher.registeredAt.load()) };
            ms.push_back(std::chrono::duration<double, std::milli>(registered - appeared).count());
            // The watcher goes, as with a panel that ends; the item sees it before the next round.
            panel.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
            pumpUntil([&] { return !icon.hosted(); }, 10000);
        }
        if (!ms.empty()) {
            std::sort(ms.begin(), ms.end());
            std::printf(
                "registration after the watcher appears, %zu rounds: min %.2f ms, median %.2f ms, max %.2f ms\n",
                ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
        }
        panel.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
    return status;
}
