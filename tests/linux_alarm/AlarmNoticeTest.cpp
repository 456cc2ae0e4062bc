/*
 * Tests the desktop alarm notice against a fake notification server on a private D-Bus. It checks
 * what one notice sends, that withdraw closes it even when withdraw overtakes the server's reply,
 * and that an id arriving after the patience runs out is closed. It also checks that only the
 * cancel action on the notice's own id counts, and that nothing happens without a server. A second
 * fixture runs the application on the fake platform with the real notice. Bus traffic is
 * asynchronous, so results are awaited with waitFor.
 */
#include "FakeNotificationServer.h"
#include "FakePlatform.h"
#include "TestSupport.h"
#include "platform/linux/alarm/DesktopAlarmNotice.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>

#include <gtest/gtest.h>
#include <memory>

using namespace ombrel;
using namespace ombrel::test;
using ombrel::linux_platform::DesktopAlarmNotice;

namespace {

class Answers final : public AlarmNoticeEvents
{
public:
    // Counts cancel reports, so a test can check that one arrived and that no duplicate followed.
    void onNoticeCancelled() override { ++cancels; }
    int cancels = 0;
};

// A private bus, a stand-in notification server on it when served, and our notice on its own connection.
class NoticeBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.started()) << bus.problem().toStdString();
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("notice-client")));
        ASSERT_TRUE(client->isConnected());
    }
    void TearDown() override
    {
        // The notice goes before the connection it was built on; then the named connection is
        // released so the next test can connect under the same name.
        notice.reset();
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("notice-client"));
    }
    void serve() { ASSERT_TRUE(server.serve(bus.address())); }
    // Each call replaces the previous notice. The patience is how long the notice waits for the
    // server's id before giving up.
    DesktopAlarmNotice &makeNotice(std::chrono::milliseconds patience = std::chrono::milliseconds(25000))
    {
        notice = std::make_unique<DesktopAlarmNotice>(*client, patience);
        notice->setEventHandler(&answers);
        return *notice;
    }
    // Lets the bus carry what is on its way, then nothing more may come.
    bool settled()
    {
        return waitFor([&] { return notice->waiting() == 0; });
    }

    // The daemon was found before PATH was narrowed.
    PrivateBus bus { { .daemon = stubs().dbusDaemon } };
    FakeNotificationServer server;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<DesktopAlarmNotice> notice;
    Answers answers;
};

} // namespace

TEST_F(NoticeBusTest, ShowsOneLastingCriticalNoticeWithCancelAndReportsCancel)
{
    serve();
    DesktopAlarmNotice &shown = makeNotice();

    shown.show("One minute before shutdown", "Your system shuts down at 10:01:30.");
    ASSERT_TRUE(waitFor([&] { return shown.noticeId() != 0; }));

    ASSERT_EQ(server.notified.size(), 1);
    const FakeNotificationServer::Notice &sent = server.notified.front();
    EXPECT_EQ(sent.appName, QStringLiteral("Ombrel"));
    // A replacesId of 0 asks for a new notice rather than replacing one.
    EXPECT_EQ(sent.replacesId, 0u);
    EXPECT_EQ(sent.summary, QStringLiteral("One minute before shutdown"));
    EXPECT_EQ(sent.body, QStringLiteral("Your system shuts down at 10:01:30."));
    EXPECT_EQ(sent.actions, (QStringList { QStringLiteral("cancel"), QStringLiteral("Cancel") }));
    EXPECT_EQ(sent.timeout, 0) << "it must stay until withdrawn";
    // Urgency 2 is the critical level in the notification hints.
    EXPECT_EQ(sent.hints.value(QStringLiteral("urgency")).toInt(), 2);

    server.invoke(shown.noticeId(), QStringLiteral("cancel"));
    ASSERT_TRUE(waitFor([&] { return answers.cancels == 1; }));
    ASSERT_TRUE(waitFor([&] { return shown.noticeId() == 0; })) << "closed by the server";
    // The server has already closed the notice after the cancel, so this withdraw must not send a
    // close call; settled makes sure no late call slipped through.
    shown.withdraw();
    EXPECT_TRUE(settled());
    EXPECT_TRUE(server.closeCalls.isEmpty());
}

TEST_F(NoticeBusTest, WithdrawClosesTheNotice)
{
    serve();
    DesktopAlarmNotice &shown = makeNotice();
    shown.show("One minute before reboot", "Your system restarts at 8:00:30.");
    ASSERT_TRUE(waitFor([&] { return shown.noticeId() != 0; }));

    shown.withdraw();

    ASSERT_TRUE(waitFor([&] { return server.open.isEmpty(); }));
    // The fake server numbers notices from 1, so the first notice's close call carries id 1.
    EXPECT_EQ(server.closeCalls, QList<uint> { 1u });
}

TEST_F(NoticeBusTest, AWithdrawThatOvertakesTheAnswerStillCloses)
{
    serve();
    DesktopAlarmNotice &shown = makeNotice();

    shown.show("One minute before shutdown", "Your system shuts down at 10:01:30.");
    // Withdraw comes before the id is known, yet the notice must still be closed once the server
    // answers.
    shown.withdraw();

    ASSERT_TRUE(waitFor([&] { return server.notified.size() == 1 && server.open.isEmpty(); }));
    EXPECT_EQ(server.closeCalls, QList<uint> { 1u });
    EXPECT_EQ(shown.noticeId(), 0u);
}

TEST_F(NoticeBusTest, ANoticeWhoseIdComesAfterTheGiveUpIsClosed)
{
    using std::chrono::milliseconds;
    struct Case
    {
        int answerAfterMs;
        milliseconds patience;
        bool kept;
    };
    // In the first case the reply comes at 300 ms, well inside 25 s of patience, so the id is
    // kept. In the second it comes at 1500 ms, after only 200 ms of patience, so the notice has
    // given up and must close the late id.
    const Case cases[] = { { 300, milliseconds(25000), true }, { 1500, milliseconds(200), false } };
    serve();
    uint id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answerAfterMs);
        // Ids follow the server's count. In the second case id is 2, and two close calls are
        // expected: the withdraw from case one and the close of the late notice.
        ++id;
        server.answerAfterMs = c.answerAfterMs;
        DesktopAlarmNotice &shown = makeNotice(c.patience);

        shown.show("One minute before shutdown", "Your system shuts down at 10:01:30.");

        ASSERT_TRUE(waitFor([&] { return server.notified.size() == int(id); }));
        EXPECT_TRUE(settled());
        if (c.kept) {
            ASSERT_TRUE(waitFor([&] { return shown.noticeId() == id; }));
            EXPECT_TRUE(server.closeCalls.isEmpty());
            shown.withdraw();
            ASSERT_TRUE(waitFor([&] { return server.closeCalls.size() == 1; }));
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return server.closeCalls.size() == 2; })) << "the late notice stays on screen";
        EXPECT_EQ(server.closeCalls.back(), id);
        EXPECT_FALSE(server.open.contains(id));
        EXPECT_EQ(shown.noticeId(), 0u);
    }
}

TEST_F(NoticeBusTest, OtherNoticesAndOtherActionsAreNotACancel)
{
    serve();
    DesktopAlarmNotice &shown = makeNotice();
    shown.show("One minute before shutdown", "Your system shuts down at 10:01:30.");
    ASSERT_TRUE(waitFor([&] { return shown.noticeId() != 0; }));
    const uint mine = shown.noticeId();

    // A cancel on another id and a different action on this id are emitted directly; neither may
    // count as a cancel.
    Q_EMIT server.ActionInvoked(mine + 7, QStringLiteral("cancel"));
    Q_EMIT server.ActionInvoked(mine, QStringLiteral("default"));
    // A marker behind them: once it has arrived, so have they.
    server.invoke(mine, QStringLiteral("cancel"));

    ASSERT_TRUE(waitFor([&] { return answers.cancels > 0; }));
    EXPECT_EQ(answers.cancels, 1);
}

TEST_F(NoticeBusTest, WithoutAServerNothingHappens)
{
    DesktopAlarmNotice &shown = makeNotice();

    shown.show("One minute before shutdown", "Your system shuts down at 10:01:30.");
    EXPECT_TRUE(settled());
    // Not even one that the machine's own notification server would start on demand.
    EXPECT_EQ(shown.noticeId(), 0u);
    shown.withdraw();

    EXPECT_EQ(shown.noticeId(), 0u);
    EXPECT_EQ(answers.cancels, 0);
}

namespace {

// The application on the fake platform, but with the real notice on the private bus.
class AlarmNoticeOnBusTest : public NoticeBusTest
{
protected:
    void SetUp() override
    {
        NoticeBusTest::SetUp();
        serve();
        makeNotice();
        // The platform takes the real notice where a fake would go, so the alarm logic drives it
        // over the bus.
        platform = std::make_unique<Platform>(Platform { fake.clock, fake.events, fake.ticks, fake.agent, fake.icon,
            fake.window, fake.about, fake.dialogs, fake.desktop, fake.files, fake.disk, fake.drive, fake.processes,
            fake.system, fake.autostart, fake.locale, fake.log, *notice });
        app = std::make_unique<Ombrel>(*platform);
        app->settings.LoadSettings();
        fake.agent.loaded[modAssistant::kCharId] = "Pebble.ACS";
        app->tickCount.longTimerTime = 1;
        // Ticks fire once a second on the fake event loop, and the timer is armed for 10:01:30
        // through the window, as a user would do it.
        fake.ticks.setInterval(1000);
        fake.ticks.setEnabled(true);
        fake.window.type(Control::txtTimer, "10:01:30");
        fake.window.clickValue(Control::chkEnableTimer, 1);
    }
    void TearDown() override
    {
        app.reset();
        platform.reset();
        NoticeBusTest::TearDown();
    }
    // Turns a time of day on a fixed date into the clock's milliseconds, using a separate
    // FakeClock, so runUntil can be given absolute times.
    static std::int64_t ms(int hour, int minute, int second)
    {
        FakeClock clock;
        clock.set(2026, 12, 12, hour, minute, second);
        return clock.nowMs();
    }
    std::string profile() const { return readText(QString::fromStdString(app->settings.profilePath())).toStdString(); }

    FakePlatform fake;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Ombrel> app;
};

} // namespace

TEST_F(AlarmNoticeOnBusTest, CancelOnTheNoticeTurnsTheAlarmOffForGood)
{
    // 10:00:31 is one minute before the alarm at 10:01:30, so the warning notice is up by then.
    fake.events.runUntil(ms(10, 0, 31));
    ASSERT_TRUE(waitFor([&] { return notice->noticeId() != 0; }));
    ASSERT_EQ(server.notified.size(), 1);
    EXPECT_EQ(server.notified.front().summary, QStringLiteral("One minute before shutdown"));

    server.invoke(notice->noticeId(), QStringLiteral("cancel"));

    ASSERT_TRUE(waitFor([&] { return app->options.value(Control::chkEnableTimer) == 0; }));
    EXPECT_EQ(fake.window.at(Control::chkEnableTimer).text, "Click Here To Enable Timer");
    EXPECT_NE(profile().find("Enable&Disable=0"), std::string::npos) << profile();
    // Running past 10:01:30 with the alarm off must neither shut down nor warn again.
    fake.events.runUntil(ms(10, 2, 0));
    EXPECT_TRUE(fake.system.calls.empty());
    EXPECT_EQ(server.notified.size(), 1);
}

TEST_F(AlarmNoticeOnBusTest, TheAlarmWithdrawsItsNoticeWhenItFires)
{
    fake.events.runUntil(ms(10, 0, 31));
    ASSERT_TRUE(waitFor([&] { return notice->noticeId() != 0; }));

    // 10:01:40 is past the alarm time, so shutdown is requested and the notice is withdrawn.
    fake.events.runUntil(ms(10, 1, 40));

    EXPECT_EQ(fake.system.calls, std::vector<std::string> { "shutdown" });
    ASSERT_TRUE(waitFor([&] { return server.open.isEmpty(); }));
    EXPECT_EQ(server.closeCalls, QList<uint> { 1u });
}
