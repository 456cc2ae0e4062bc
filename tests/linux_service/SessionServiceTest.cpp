/*
 * Tests DBusSessionService on a private bus, with the service on one connection and the test
 * calling it from a second one. Each request reaches the test through Requests, which only records
 * it. The test then answers by ticket, so it can check that a call stays pending until that
 * answer. The helpers build method and Properties calls and wait by pumping events, and settled()
 * shows the service has dealt with everything sent before. SetUp creates the service before giving
 * it the handler, and TearDown destroys it before closing the connections the test opened.
 */
#include "platform/linux/service/DBusSessionService.h"
#include "platform/linux/service/ServiceNames.h"
#include "support/PrivateBus.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFile>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

// The standard Properties interface, used by property() for Get, Set and GetAll and by the
// PropertiesChanged subscription.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

using ombrel::test::waitFor;

// Hears the service's PropertiesChanged signals; the bus reaches slots by their signature only.
class ChangeListener final : public QObject
{
    Q_OBJECT
public:
    // Each changed-values map for the service's interface, in the order the signals arrived.
    QList<QVariantMap> announced;
public Q_SLOTS:
    void onChanged(const QDBusMessage &message)
    {
        // PropertiesChanged carries the interface name first and the map of changed values second.
        // Signals for other interfaces are dropped, and the map is unmarshalled with qdbus_cast.
        if (message.arguments().value(0).toString() == kServiceInterface)
            announced << qdbus_cast<QVariantMap>(message.arguments().value(1));
    }
};

// Records the requests and leaves the answering to the test.
struct Requests final : SessionServiceEvents
{
    // Only a copy is kept; the test later answers through the service using request.ticket.
    void onRequest(const ServiceRequest &request) override { received.push_back(request); }
    std::vector<ServiceRequest> received;
};

// A session bus of the test's own, with the service on one connection and a caller on another.
class SessionServiceTest : public ::testing::Test
{
protected:
    // Tests are skipped, not failed, when no dbus-daemon exists, but a daemon that fails to start
    // fails the test with its problem text.
    void SetUp() override
    {
        if (m_bus.daemonMissing())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(m_bus.started()) << m_bus.problem().toStdString();
        service = std::make_unique<DBusSessionService>(address());
        // The handler is attached only after construction, so a test can rebuild the service and
        // leave it without one for a while.
        service->setEventHandler(&requests);
    }
    void TearDown() override
    {
        // The service is destroyed before the caller connections are closed, by the names
        // connection() recorded.
        service.reset();
        for (const QString &name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection connection(const QString &name)
    {
        // The fixture's address is appended to keep the name apart from other fixtures.
        // connectToBus returns the existing connection when the name is already in use, so
        // repeated caller() calls share one connection.
        const QString unique = name + QString::number(reinterpret_cast<quintptr>(this));
        m_connections << unique;
        return QDBusConnection::connectToBus(address(), unique);
    }
    QDBusConnection caller() { return connection(QStringLiteral("caller")); }
    const QString &address() const { return m_bus.address(); }
    // With no arguments given, the call carries none, which the wrong-call cases use to test a
    // missing argument.
    static QDBusMessage method(const QString &name, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kServiceName, kServicePath, kServiceInterface, name);
        message.setArguments(arguments);
        return message;
    }
    // For Get and Set the arguments are the interface name, the property name and, for Set, the
    // value wrapped in QDBusVariant.
    static QDBusMessage property(const QString &member, const QVariantList &arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kServiceName, kServicePath, kProperties, member);
        message.setArguments(arguments);
        return message;
    }
    // Everything the caller sent before has been seen and whatever answer it had has come back: the service's
    // thread took it (a property call behind it, answered there, is answered), this thread handled what that
    // handed on (an event posted behind it has run), and what either sent has arrived (a second property call).
    bool settled(QDBusConnection bus)
    {
        // A Get of CharacterName counts as answered only if a ReplyMessage comes back; an error or
        // an unfinished call counts as not settled.
        const auto propertyAnswered = [&] {
            const QDBusMessage reply
                = await(bus, property(QStringLiteral("Get"), { kServiceInterface, QStringLiteral("CharacterName") }));
            return reply.type() == QDBusMessage::ReplyMessage;
        };
        if (!propertyAnswered())
            return false;
        bool ran = false;
        // A queued lambda on the application object runs only after every event already posted to
        // this thread has been handled.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
        // The second property call must come after the lambda has run, so that anything sent while
        // those events ran has arrived ahead of its reply.
        return waitFor([&] { return ran; }) && propertyAnswered();
    }
    // Sends the call and handles events until its reply comes.
    QDBusMessage await(QDBusConnection bus, const QDBusMessage &message)
    {
        // The call is asynchronous so this thread keeps handling events while waiting. The caller
        // judges the outcome from the reply's type.
        QDBusPendingCall pending = bus.asyncCall(message);
        waitFor([&] { return pending.isFinished(); });
        return pending.reply();
    }

    // The service is given this handler by pointer in SetUp, and TearDown destroys the service
    // before the fixture's members go.
    Requests requests;
    std::unique_ptr<DBusSessionService> service;

private:
    // Starts its own daemon; address() hands out a reference to that daemon's address.
    ombrel::test::PrivateBus m_bus;
    QStringList m_connections;
};

TEST_F(SessionServiceTest, TheNameIsTakenAndACallWaitsForItsAnswer)
{
    ASSERT_TRUE(service->ownsName());
    QDBusConnection bus = caller();
    EXPECT_TRUE(bus.interface()->isServiceRegistered(kServiceName).value());

    // Another one on the same bus cannot take the name from the first.
    DBusSessionService second(address());
    // The first service is still alive here, so the second one's request for the same name does
    // not succeed.
    EXPECT_FALSE(second.ownsName());

    // An asynchronous call, so the test can inspect the request while the caller still waits.
    QDBusPendingCall pending = bus.asyncCall(method(QStringLiteral("Say"), { QStringLiteral("Build finished") }));
    ASSERT_TRUE(waitFor([&] { return !requests.received.empty(); }));
    const ServiceRequest request = requests.received.front();
    EXPECT_EQ(request.call, ServiceCall::Say);
    EXPECT_EQ(request.text, "Build finished");
    // No reply before the answer.
    ASSERT_TRUE(settled(bus));
    EXPECT_FALSE(pending.isFinished());
    service->answer(request.ticket, ServiceAnswer::Done);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage);
}

// Each method maps to one ServiceCall. Methods without arguments give an empty text, and the Say
// text arrives as the same UTF-8 bytes it was sent as.
TEST_F(SessionServiceTest, EachMethodBecomesItsRequestAndTextStaysUtf8)
{
    QDBusConnection bus = caller();
    struct Case
    {
        QString method;
        QVariantList arguments;
        ServiceCall call;
        std::string text;
    };
    const std::vector<Case> cases = {
        { QStringLiteral("Say"), { QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac \xc3\xa9t\xc3\xa9") }, ServiceCall::Say,
            "\xe6\x97\xa5\xe6\x9c\xac \xc3\xa9t\xc3\xa9" },
        { QStringLiteral("SpeakTime"), {}, ServiceCall::SpeakTime, "" },
        { QStringLiteral("ShowCharacter"), {}, ServiceCall::ShowCharacter, "" },
        { QStringLiteral("HideCharacter"), {}, ServiceCall::HideCharacter, "" },
        { QStringLiteral("ShowOptions"), {}, ServiceCall::ShowOptions, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method.toStdString());
        // Cleared so that front() is this case's request.
        requests.received.clear();
        QDBusPendingCall pending = bus.asyncCall(method(c.method, c.arguments));
        ASSERT_TRUE(waitFor([&] { return !requests.received.empty(); }));
        EXPECT_EQ(requests.received.front().call, c.call);
        EXPECT_EQ(requests.received.front().text, c.text);
        // Answering before the next case lets each call finish and keeps only one request waiting
        // at a time.
        service->answer(requests.received.front().ticket, ServiceAnswer::Done);
        ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
        EXPECT_FALSE(pending.isError()) << pending.error().message().toStdString();
    }
}

// Each refusal answer maps to its own error name, and the error message must be non-empty and fit
// on one line.
TEST_F(SessionServiceTest, RefusalsComeBackAsNamedErrorsOfOneLine)
{
    QDBusConnection bus = caller();
    const std::vector<std::pair<ServiceAnswer, QString>> cases = {
        { ServiceAnswer::NotUtf8, QStringLiteral("io.github.ombrel.Ombrel1.Error.NotUtf8") },
        { ServiceAnswer::Empty, QStringLiteral("io.github.ombrel.Ombrel1.Error.EmptyText") },
        { ServiceAnswer::TooLong, QStringLiteral("io.github.ombrel.Ombrel1.Error.TextTooLong") },
        { ServiceAnswer::Busy, QStringLiteral("io.github.ombrel.Ombrel1.Error.Busy") },
    };
    for (const auto &[answer, name] : cases) {
        SCOPED_TRACE(name.toStdString());
        requests.received.clear();
        QDBusPendingCall pending = bus.asyncCall(method(QStringLiteral("Say"), { QStringLiteral("x") }));
        ASSERT_TRUE(waitFor([&] { return !requests.received.empty(); }));
        // The first answer decides the reply; the Done sent right after must not turn the error
        // into a success.
        service->answer(requests.received.front().ticket, answer);
        // A second answer to the same ticket changes nothing.
        service->answer(requests.received.front().ticket, ServiceAnswer::Done);
        ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
        EXPECT_EQ(pending.error().name(), name);
        EXPECT_FALSE(pending.error().message().isEmpty());
        EXPECT_FALSE(pending.error().message().contains(QLatin1Char('\n')));
    }
}

// Malformed calls get an error from the service without the handler hearing of them. The cases
// cover a wrong argument type, missing and extra arguments, an unknown method, a Set on a
// read-only property and an unknown property.
TEST_F(SessionServiceTest, WrongCallsAreAnsweredWithoutARequest)
{
    QDBusConnection bus = caller();
    struct Case
    {
        QDBusMessage message;
        QDBusError::ErrorType error;
    };
    const std::vector<Case> cases = {
        { method(QStringLiteral("Say"), { 5 }), QDBusError::InvalidArgs },
        { method(QStringLiteral("Say")), QDBusError::InvalidArgs },
        { method(QStringLiteral("Say"), { QStringLiteral("a"), QStringLiteral("b") }), QDBusError::InvalidArgs },
        { method(QStringLiteral("SpeakTime"), { QStringLiteral("now") }), QDBusError::InvalidArgs },
        { method(QStringLiteral("Exit")), QDBusError::UnknownMethod },
        { method(QStringLiteral("SetAlarm"), { QStringLiteral("7:30") }), QDBusError::UnknownMethod },
        { property(QStringLiteral("Set"),
              { kServiceInterface, QStringLiteral("AlarmArmed"), QVariant::fromValue(QDBusVariant(true)) }),
            QDBusError::PropertyReadOnly },
        { property(QStringLiteral("Get"), { kServiceInterface, QStringLiteral("ApplicationPath") }),
            QDBusError::UnknownProperty },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.member().toStdString());
        // await suffices because each of these calls is answered with an error without any request
        // waiting.
        const QDBusMessage reply = await(bus, c.message);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(QDBusError(reply).type(), c.error) << reply.errorName().toStdString();
    }
    // Checked once after all the cases, so none of the cases may have produced a request.
    EXPECT_TRUE(requests.received.empty());
}

// Each publish sends CharacterName, AlarmArmed and AlarmTime, and an announcement lists only the
// values that changed. From the first state, the first publish announces only the name, the second
// announces the two alarm values, the repeat announces nothing and the last announces the new
// name.
TEST_F(SessionServiceTest, PropertiesShowWhatWasPublishedAndAnnounceChanges)
{
    QDBusConnection bus = caller();
    ChangeListener listener;
    // A reference, so it follows the listener's list as signals arrive.
    const QList<QVariantMap> &announced = listener.announced;
    // An empty service string matches the signal from any sender, and the slot is found by its
    // signature text.
    ASSERT_TRUE(bus.connect(QString(), kServicePath, kProperties, QStringLiteral("PropertiesChanged"), &listener,
        SLOT(onChanged(QDBusMessage))));

    service->publish({ "Orbit", false, "" });
    service->publish({ "Orbit", true, "7:30:0" });
    // Nothing new: nothing announced.
    service->publish({ "Orbit", true, "7:30:0" });
    // A change behind it: once announced, an announcement of the repeat would have come before.
    service->publish({ "Pebble", true, "7:30:0" });
    // Waiting for at least three and then requiring exactly three works because any announcement
    // of the repeat would have come before the last one.
    ASSERT_TRUE(waitFor([&] { return announced.size() >= 3; }));
    ASSERT_EQ(announced.size(), 3);
    EXPECT_EQ(announced[0], (QVariantMap { { QStringLiteral("CharacterName"), QStringLiteral("Orbit") } }));
    EXPECT_EQ(announced[1],
        (QVariantMap {
            { QStringLiteral("AlarmArmed"), true }, { QStringLiteral("AlarmTime"), QStringLiteral("7:30:0") } }));
    EXPECT_EQ(announced[2], (QVariantMap { { QStringLiteral("CharacterName"), QStringLiteral("Pebble") } }));

    // GetAll returns one map of every property, which must hold the last published values.
    const QDBusMessage all = await(bus, property(QStringLiteral("GetAll"), { kServiceInterface }));
    const QVariantMap values = qdbus_cast<QVariantMap>(all.arguments().value(0));
    EXPECT_EQ(values.value(QStringLiteral("CharacterName")).toString(), QStringLiteral("Pebble"));
    EXPECT_EQ(values.value(QStringLiteral("AlarmArmed")).toBool(), true);
    EXPECT_EQ(values.value(QStringLiteral("AlarmTime")).toString(), QStringLiteral("7:30:0"));
    const QDBusMessage one
        = await(bus, property(QStringLiteral("Get"), { kServiceInterface, QStringLiteral("CharacterName") }));
    // Get returns its value wrapped in a QDBusVariant, unwrapped here before comparing.
    EXPECT_EQ(qdbus_cast<QDBusVariant>(one.arguments().value(0)).variant().toString(), QStringLiteral("Pebble"));
}

TEST_F(SessionServiceTest, IntrospectionIsTheShippedInterface)
{
    // The shipped file must match interfaceXml() character for character.
    QFile shipped(QStringLiteral(OMBREL_SOURCE_DATA_DIR "/io.github.ombrel.Ombrel1.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString document = QString::fromUtf8(shipped.readAll());
    EXPECT_EQ(DBusSessionService::interfaceXml(), document) << "the program carries another copy";
    // The text from "<interface" up to, but not including, "</interface>". It lets the check
    // ignore the header and closing parts that Introspect may write differently.
    const QString element = document.mid(document.indexOf(QStringLiteral("<interface")),
        document.indexOf(QStringLiteral("</interface>")) - document.indexOf(QStringLiteral("<interface")));

    const QDBusMessage reply = await(caller(),
        QDBusMessage::createMethodCall(kServiceName, kServicePath,
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const QString xml = reply.arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(element)) << xml.toStdString();
    // Introspection must also list the Properties interface alongside the service's own.
    EXPECT_TRUE(xml.contains(QStringLiteral("org.freedesktop.DBus.Properties")));
}

// Destroying the service while a SpeakTime call is unanswered must reply to that call with the
// Ending error.
TEST_F(SessionServiceTest, CallsLeftUnansweredAtTheEndAreToldSo)
{
    QDBusPendingCall pending = caller().asyncCall(method(QStringLiteral("SpeakTime")));
    ASSERT_TRUE(waitFor([&] { return !requests.received.empty(); }));
    service.reset();
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.error().name(), QStringLiteral("io.github.ombrel.Ombrel1.Error.Ending"));
}

TEST_F(SessionServiceTest, RequestsWaitingForTheLogicAreBoundedAndTheRestIsStillAnswered)
{
    QDBusConnection bus = caller();
    std::vector<QDBusPendingCall> pending;
    // Five calls more than the limit. The first kMaxRequestsWaiting reach the handler, and the
    // five at indexes kMaxRequestsWaiting through kMaxRequestsWaiting + 4 must be refused.
    for (std::size_t i = 0; i < ServiceDoor::kMaxRequestsWaiting + 5; ++i)
        pending.push_back(bus.asyncCall(method(QStringLiteral("Say"), { QStringLiteral("x") })));
    ASSERT_TRUE(waitFor([&] {
        // Only the surplus calls finish, because the admitted ones wait for an answer the test has
        // not given.
        return std::all_of(pending.begin() + ServiceDoor::kMaxRequestsWaiting, pending.end(),
            [](const QDBusPendingCall &call) { return call.isFinished(); });
    }));
    ASSERT_TRUE(waitFor([&] { return requests.received.size() >= ServiceDoor::kMaxRequestsWaiting; }));
    // Waiting for at least the limit and then requiring exactly the limit shows no refused call
    // was also handed on.
    EXPECT_EQ(requests.received.size(), ServiceDoor::kMaxRequestsWaiting);
    for (std::size_t i = ServiceDoor::kMaxRequestsWaiting; i < pending.size(); ++i)
        EXPECT_EQ(pending[i].error().name(), QStringLiteral("io.github.ombrel.Ombrel1.Error.QueueFull"));
    // Properties need no decision of the logic: answered while the requests wait.
    const QDBusMessage name
        = await(bus, property(QStringLiteral("Get"), { kServiceInterface, QStringLiteral("CharacterName") }));
    EXPECT_EQ(name.type(), QDBusMessage::ReplyMessage) << name.errorMessage().toStdString();

    // One answered: one more is taken.
    service->answer(requests.received.front().ticket, ServiceAnswer::Done);
    ASSERT_TRUE(waitFor([&] { return pending.front().isFinished(); }));
    QDBusPendingCall more = bus.asyncCall(method(QStringLiteral("Say"), { QStringLiteral("y") }));
    // Requests reach the logic in order: one more of the refused ones, however late, would be before this one.
    ASSERT_TRUE(waitFor([&] { return requests.received.size() >= ServiceDoor::kMaxRequestsWaiting + 1; }));
    // Exactly one more request, and it is the new "y", so none of the refused calls slipped in
    // later.
    ASSERT_EQ(requests.received.size(), ServiceDoor::kMaxRequestsWaiting + 1);
    EXPECT_EQ(requests.received.back().text, "y");
    // It is held like any admitted request until it gets an answer.
    EXPECT_FALSE(more.isFinished());
}

// Calls of 300 KiB and 8 MiB of text must fail without the handler seeing them. Afterwards the
// service must be reachable again with its published state and must take requests as before.
TEST_F(SessionServiceTest, ACallTooLargeIsNotReadAndTheServiceAnswersAfterIt)
{
    QDBusConnection bus = caller();
    service->publish({ "Orbit", false, "" });
    const std::size_t sizes[] = { 300 * 1024, 8 * 1024 * 1024 };
    for (const std::size_t size : sizes) {
        // Both sizes are tried so that a second oversized call also gets an error after the
        // service comes back.
        SCOPED_TRACE(size);
        const QDBusMessage huge
            = await(bus, method(QStringLiteral("Say"), { QString(static_cast<qsizetype>(size), QLatin1Char('a')) }));
        EXPECT_EQ(huge.type(), QDBusMessage::ErrorMessage);
        EXPECT_TRUE(requests.received.empty()) << "the logic was handed the text";

        // The name comes back, and with it the answers.
        ASSERT_TRUE(waitFor([&] { return bus.interface()->isServiceRegistered(kServiceName).value(); }));
        // Ping is answered on the standard Peer interface, so it shows the service answers at all,
        // apart from its own methods.
        const QDBusMessage ping = await(bus,
            QDBusMessage::createMethodCall(
                kServiceName, kServicePath, QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        EXPECT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
        const QDBusMessage name
            = await(bus, property(QStringLiteral("Get"), { kServiceInterface, QStringLiteral("CharacterName") }));
        // The value published before the large calls is still there.
        EXPECT_EQ(qdbus_cast<QDBusVariant>(name.arguments().value(0)).variant().toString(), QStringLiteral("Orbit"));
        QDBusPendingCall say = bus.asyncCall(method(QStringLiteral("Say"), { QStringLiteral("after") }));
        ASSERT_TRUE(waitFor([&] { return !requests.received.empty(); }));
        EXPECT_EQ(requests.received.front().text, "after");
        service->answer(requests.received.front().ticket, ServiceAnswer::Done);
        ASSERT_TRUE(waitFor([&] { return say.isFinished(); }));
        EXPECT_FALSE(say.isError()) << say.error().message().toStdString();
        // Cleared so the next size's empty check and front() refer to that size alone.
        requests.received.clear();
    }
    // A text longer than taken but within what is read is refused by the logic, as before.
    QDBusPendingCall longer = bus.asyncCall(method(QStringLiteral("Say"), { QString(20000, QLatin1Char('a')) }));
    ASSERT_TRUE(waitFor([&] { return !requests.received.empty(); }));
    // Each 'a' is one UTF-8 byte, so the whole 20000-character text reaches the handler as 20000
    // bytes.
    EXPECT_EQ(requests.received.front().text.size(), 20000U);
}

// A call that arrives before the service has a handler must wait and reach the handler once one is
// set.
TEST_F(SessionServiceTest, ACallBeforeTheLogicIsThereWaitsForIt)
{
    // As a start made by the bus for a call: the name is owned before the logic takes requests.
    service.reset();
    service = std::make_unique<DBusSessionService>(address());
    ASSERT_TRUE(service->ownsName());
    QDBusConnection bus = caller();
    QDBusPendingCall pending = bus.asyncCall(method(QStringLiteral("Say"), { QStringLiteral("early") }));
    ASSERT_TRUE(settled(bus));
    // The error name is printed only to explain a failure, if the call had already been answered.
    EXPECT_FALSE(pending.isFinished()) << pending.reply().errorName().toStdString();
    service->setEventHandler(&requests);
    ASSERT_TRUE(waitFor([&] { return !requests.received.empty(); }));
    EXPECT_EQ(requests.received.front().text, "early");
    service->answer(requests.received.front().ticket, ServiceAnswer::Done);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage);
}

// Once the handler is removed, calls needing it get the Ending error, while property calls are
// still answered.
TEST_F(SessionServiceTest, CallsOnceTheLogicHasGoneAreToldOfTheEnd)
{
    QDBusConnection bus = caller();
    service->setEventHandler(nullptr);
    // Blocking this thread, whose event loop no longer runs at the end of a program: the service's own
    // thread answers, the end and the properties.
    const QDBusMessage reply = bus.call(method(QStringLiteral("ShowOptions")), QDBus::Block, 5000);
    EXPECT_EQ(reply.errorName(), QStringLiteral("io.github.ombrel.Ombrel1.Error.Ending"));
    const QDBusMessage name = bus.call(
        property(QStringLiteral("Get"), { kServiceInterface, QStringLiteral("CharacterName") }), QDBus::Block, 5000);
    EXPECT_EQ(name.type(), QDBusMessage::ReplyMessage) << name.errorMessage().toStdString();
    // Neither call may have reached the handler that was removed.
    EXPECT_TRUE(requests.received.empty());
}

} // namespace

#include "SessionServiceTest.moc"
