/*
 * Checks that LogindSystemActions asks logind over D-Bus to power off or reboot, and runs the stub
 * systemctl only when logind cannot be reached. Each test has its own dbus-daemon;
 * FakeLoginManager takes the logind name only when serveLogin() is called, and the stub systemctl
 * logs one bracketed line per run.
 */
#include "FakeLoginManager.h"
#include "TestSupport.h"
#include "platform/linux/alarm/LogindSystemActions.h"
#include "support/PrivateBus.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

using namespace ombrel;
using namespace ombrel::test;
using ombrel::linux_platform::LogindSystemActions;

namespace {

// A private bus with a fake logind on it, and the requests made to it. Nothing here uses the
// system bus: the actions are always given the private bus's address.
class LogindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty systemctl log then means the fallback never ran in this test.
        QFile::remove(stubs().logOf(QStringLiteral("systemctl")));
        ASSERT_TRUE(bus.started()) << bus.problem().toStdString();
    }

    void serveLogin() { ASSERT_TRUE(login.serve(bus.address())); }
    std::unique_ptr<LogindSystemActions> actions(const QString &address)
    {
        EXPECT_FALSE(address.isEmpty());
        return std::make_unique<LogindSystemActions>(address);
    }
    static QString systemctlCalls() { return readText(stubs().logOf(QStringLiteral("systemctl"))); }

    // The daemon was found before PATH was narrowed.
    PrivateBus bus { { .daemon = stubs().dbusDaemon } };
    FakeLoginManager login;
};

} // namespace

TEST_F(LogindTest, ShutdownAndRebootAskLogindInteractively)
{
    serveLogin();
    auto system = actions(bus.address());

    system->shutdown();
    system->reboot();

    // Both calls must arrive with interactive set and the message allowing interactive
    // authorisation, with no call left waiting in the actions.
    ASSERT_TRUE(waitFor([&] { return login.calls.size() == 2 && system->waiting() == 0; }));
    EXPECT_EQ(login.calls,
        (QStringList {
            QStringLiteral("PowerOff interactive=1 auth=1"), QStringLiteral("Reboot interactive=1 auth=1") }));
    EXPECT_EQ(systemctlCalls(), QString());
}

TEST_F(LogindTest, ARefusalIsNotWorkedAround)
{
    serveLogin();
    // A refusal is an answer: logind is asked once and systemctl must not be run in its place.
    login.refuseWith = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
    auto system = actions(bus.address());

    system->shutdown();

    ASSERT_TRUE(waitFor([&] { return login.calls.size() == 1 && system->waiting() == 0; }));
    EXPECT_EQ(systemctlCalls(), QString());
}

TEST_F(LogindTest, WithoutLogindOnTheBusSystemctlIsRun)
{
    auto system = actions(bus.address());

    system->shutdown();
    // Waiting for the first line before rebooting keeps the two systemctl runs from writing their
    // lines out of order.
    ASSERT_TRUE(waitFor([] { return systemctlCalls().count(QLatin1Char('\n')) == 1; }));
    system->reboot();
    ASSERT_TRUE(waitFor([] { return systemctlCalls().count(QLatin1Char('\n')) == 2; }));

    EXPECT_EQ(systemctlCalls(), QStringLiteral("[poweroff]\n[reboot]\n"));
}

TEST_F(LogindTest, WithoutABusSystemctlIsRun)
{
    QTemporaryDir nowhere;
    // An address in an empty temporary folder, where no bus listens, so connecting fails and the
    // fallback must run.
    auto system = actions(QStringLiteral("unix:path=%1/no-bus").arg(nowhere.path()));

    system->reboot();

    ASSERT_TRUE(waitFor([] { return systemctlCalls().endsWith(QLatin1Char('\n')); }));
    EXPECT_EQ(systemctlCalls(), QStringLiteral("[reboot]\n"));
}

TEST(LogindErrors, OnlyAnAbsentLogindCountsAsUnreachable)
{
    const struct
    {
        const char *name;
        bool unreachable;
    } cases[] = {
        { "org.freedesktop.DBus.Error.ServiceUnknown", true },
        { "org.freedesktop.DBus.Error.NameHasNoOwner", true },
        { "org.freedesktop.DBus.Error.NoServer", true },
        { "org.freedesktop.DBus.Error.Disconnected", true },
        { "org.freedesktop.DBus.Error.UnknownMethod", true },
        { "org.freedesktop.DBus.Error.AccessDenied", false },
        { "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", false },
        { "org.freedesktop.DBus.Error.NoReply", false },
        { "org.freedesktop.login1.OperationInProgress", false },
    };
    // Only errors meaning no logind or no bus count as unreachable; a denial, a needed
    // authorisation, a missing reply or an operation in progress do not.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QDBusError error(QDBusMessage::createError(QString::fromLatin1(c.name), QStringLiteral("test")));
        EXPECT_EQ(LogindSystemActions::unreachable(error), c.unreachable);
    }
}
