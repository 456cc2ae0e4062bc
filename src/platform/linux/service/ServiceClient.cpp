#include "platform/linux/service/ServiceClient.h"

#include "helpers/SayText.h"
#include "platform/linux/instance/LockFolder.h"
#include "platform/linux/instance/SingleInstance.h"
#include "platform/linux/service/ServiceNames.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace ombrel::linux_platform {

namespace {

// A start on a busy machine, with the character to load, may take a while.
constexpr int kStartMs = 60000;
// Once the Ombrel we started is gone, how long another one (that won the race) has to take the name.
constexpr int kAfterExitMs = 5000;
constexpr int kPollMs = 20;
const QString kServiceUnknown = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown");

int fail(const QString &why)
{
    QString line = why;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "ombrel: %s\n", qUtf8Printable(line));
    return 1;
}

QDBusMessage requestMessage(ServiceCall call, const QByteArray &text)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        kServiceName, kServicePath, kServiceInterface, QLatin1String(serviceCallName(call)));
    if (call == ServiceCall::Say)
        message << QString::fromUtf8(text);
    return message;
}

bool alive(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

enum class Start
{
    Started,
    // The one started ended before its name was on the bus.
    Ended,
    TimedOut
};

// Starts this program on its own, as if from the menu, and waits until its name is on the bus.
Start startOmbrel(const QDBusConnection &bus)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setWorkingDirectory(QDir::homePath());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return Start::Ended;
    const QDeadlineTimer deadline(kStartMs);
    QDeadlineTimer afterExit(QDeadlineTimer::Forever);
    while (!bus.interface()->isServiceRegistered(kServiceName).value()) {
        if (afterExit.isForever() && !alive(pid))
            afterExit.setRemainingTime(kAfterExitMs);
        if (afterExit.hasExpired())
            return Start::Ended;
        if (deadline.hasExpired())
            return Start::TimedOut;
        QThread::msleep(kPollMs);
    }
    return Start::Started;
}

} // namespace

int sendServiceRequest(ServiceCall call, const QByteArray &text)
{
    // Refused here already, so that no Ombrel is started for it.
    if (call == ServiceCall::Say) {
        const ServiceAnswer answer
            = checkSayText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (answer != ServiceAnswer::Done)
            return fail(serviceError(answer).message);
    }
    int argc = 1;
    char name[] = "ombrel";
    char *argv[] = { name, nullptr };
    const QCoreApplication application(argc, argv);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("no session bus to reach Ombrel: ") + bus.lastError().message());

    QDBusMessage reply = bus.call(requestMessage(call, text), QDBus::Block, kStartMs);
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == kServiceUnknown) {
        // Not on this bus. An Ombrel of this user that answers at the lock is on another one: a start would
        // only hand over to it.
        SingleInstance running(userLockSocketPath());
        if (running.notifyRunning(false)) {
            return fail(QStringLiteral("Ombrel runs for this user but not on this session bus, so it cannot be "
                                       "asked through it"));
        }
        // Not running, and the bus cannot start it.
        switch (startOmbrel(bus)) {
        case Start::Started:
            break;
        case Start::Ended:
            return fail(QStringLiteral("the Ombrel started for the request ended without offering its service on "
                                       "this session bus"));
        case Start::TimedOut:
            return fail(QStringLiteral("Ombrel did not start within %1 seconds").arg(kStartMs / 1000));
        }
        reply = bus.call(requestMessage(call, text), QDBus::Block, kStartMs);
    }
    if (reply.type() != QDBusMessage::ErrorMessage)
        return 0;
    if (reply.errorName().startsWith(kServiceInterface + QStringLiteral(".Error.")))
        return fail(reply.errorMessage());
    return fail(QStringLiteral("cannot hand the request to Ombrel: ") + reply.errorMessage());
}

} // namespace ombrel::linux_platform
