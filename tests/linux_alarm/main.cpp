#include "FakeNotificationServer.h"
#include "TestSupport.h"
#include "support/PrivateHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <string_view>

namespace {

// Run by a bus that starts the machine's notification server on demand: serves until the bus goes.
int serveNotifications(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ombrel::test::FakeNotificationServer server;
    if (!server.serve(qEnvironmentVariable("DBUS_STARTER_ADDRESS")))
        return 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        if (!server.connected())
            application.quit();
    });
    poll.start(100);
    // Never outlives the tests by much, whatever happens to the bus.
    QTimer::singleShot(std::chrono::minutes(10), &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

// The machine has a desktop's notification server that the session bus starts on demand (as KDE's is),
// found where a session bus looks for services: the tests' private buses must not start it.
bool installMachineNotificationServer(const QString &machine)
{
    const QString folder = machine + QStringLiteral("/dbus-1/services");
    QFile service(folder + QStringLiteral("/org.freedesktop.Notifications.service"));
    if (!QDir().mkpath(folder) || !service.open(QIODevice::WriteOnly))
        return false;
    service.write(QStringLiteral("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=%1 --notification-server\n")
                      .arg(QCoreApplication::applicationFilePath())
                      .toUtf8());
    const QByteArray shared = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", machine.toLocal8Bit() + ':' + (shared.isEmpty() ? "/usr/local/share:/usr/share" : shared));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--notification-server")
        return serveNotifications(argc, argv);
    const ombrel::test::PrivateHome home;
    if (!home.isValid())
        return 2;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Never the real system bus, whatever the test runner's environment says.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/ombrel-test-system-bus");
    QTemporaryDir machine;
    if (!machine.isValid() || !installMachineNotificationServer(machine.path()))
        return 2;
    QTemporaryDir stubFolder;
    if (!stubFolder.isValid())
        return 2;
    ombrel::test::setUpStubs(stubFolder.path());
    return RUN_ALL_TESTS();
}
