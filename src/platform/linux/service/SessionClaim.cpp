#include "platform/linux/service/SessionClaim.h"

#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/service/ServiceNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QThread>

namespace ombrel::linux_platform {

namespace {

// How long a start made by the bus waits for the running Ombrel to own the name.
constexpr int kNameWaitMs = 30000;
constexpr int kCallMs = 5000;

bool nameOwned(const QDBusConnection &bus)
{
    return bus.isConnected() && bus.interface()->isServiceRegistered(kServiceName).value();
}

} // namespace

ClaimResult claimSession(SingleInstance &instance)
{
    // The bus sets these for the program it starts; what this one starts later must not inherit them.
    const bool activated = qEnvironmentVariable("DBUS_STARTER_BUS_TYPE") == QLatin1String("session");
    qunsetenv("DBUS_STARTER_BUS_TYPE");
    qunsetenv("DBUS_STARTER_ADDRESS");
    if (!instance.claim(!activated)) {
        if (activated) {
            const QDeadlineTimer deadline(kNameWaitMs);
            while (!nameOwned(QDBusConnection::sessionBus()) && !deadline.hasExpired())
                QThread::msleep(20);
            return ClaimResult::Ended;
        }
        return instance.answered() ? ClaimResult::OptionsOpened : ClaimResult::Ended;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!nameOwned(bus))
        return ClaimResult::Run;
    qCDebug(lcShell) << "another Ombrel has the name" << kServiceName << "on this bus; handing over to it";
    if (activated)
        return ClaimResult::Ended;
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(kServiceName, kServicePath, kServiceInterface,
                                            QLatin1String(serviceCallName(ServiceCall::ShowOptions))),
        QDBus::Block, kCallMs);
    return reply.type() == QDBusMessage::ReplyMessage ? ClaimResult::OptionsOpened : ClaimResult::Ended;
}

} // namespace ombrel::linux_platform
