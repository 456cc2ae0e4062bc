// The notification icon as a StatusNotifierItem with its dbusmenu, on a private bus: what a panel reads,
// what its clicks do, and the registration with a watcher that comes late or is replaced.
#include "StandInWatcher.h"
#include "platform/linux/language/Translations.h"
#include "platform/linux/notificationicon/DBusMenuExporter.h"
#include "platform/linux/notificationicon/DBusMenuTypes.h"
#include "platform/linux/notificationicon/LinuxNotificationIcon.h"
#include "platform/linux/notificationicon/StatusNotifierTypes.h"
#include "support/PrivateBus.h"
#include "support/WaitFor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::test;
using ombrel::linux_platform::DBusMenuExporter;
using ombrel::linux_platform::DBusMenuItemPropertiesList;
using ombrel::linux_platform::DBusMenuLayoutItem;
using ombrel::linux_platform::LinuxNotificationIcon;
using ombrel::linux_platform::StatusNotifierPixmapList;
using ombrel::linux_platform::StatusNotifierToolTip;

namespace {

// The names a panel's calls use: the item's interface and path, and the dbusmenu interface and the
// path the Menu property must point to.
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");

// What the logic hears from the icon.
struct Heard final : NotificationIconEvents
{
    // Each event as a line, "message N" or "command name", in the order it was heard.
    std::vector<std::string> seen;
    void onIconMessage(int message) override { seen.push_back("message " + std::to_string(message)); }
    void onMenuCommand(MenuItem item) override { seen.push_back(std::string("command ") + menuItemName(item)); }
};

// Signals caught on the panel's side of the bus.
class Caught final : public QObject
{
    Q_OBJECT

public:
    std::vector<QDBusMessage> messages;
    // How many caught signals have the given member name.
    int count(const QString &member) const
    {
        return static_cast<int>(std::count_if(
            messages.begin(), messages.end(), [&](const QDBusMessage &message) { return message.member() == member; }));
    }

public Q_SLOTS:
    // The slot for each watched signal, keeping the whole message with its arguments.
    void take(const QDBusMessage &message) { messages.push_back(message); }
};

// The icon on one connection of a private bus, and a panel's calls on another.
class StatusNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test is skipped, not failed, where no dbus-daemon exists; a daemon that fails to
        // start fails the test with its reason.
        if (bus.daemonMissing())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus.started()) << bus.problem().toStdString();
        // Two named connections to the same private bus, so the icon and the panel's calls have
        // different unique names.
        program = std::make_unique<QDBusConnection>(connect(QStringLiteral("sni-program")));
        panel = std::make_unique<QDBusConnection>(connect(QStringLiteral("sni-panel")));
        ASSERT_TRUE(program->isConnected() && panel->isConnected());
        icon = std::make_unique<LinuxNotificationIcon>(*program);
        // heard is declared after icon and so is destroyed before it, but TearDown resets icon
        // first.
        icon->setEventHandler(&heard);
    }
    void TearDown() override
    {
        // Watchers and the icon go before the connections they use, and only then are the named
        // connections dropped by name.
        watchers.clear();
        icon.reset();
        program.reset();
        panel.reset();
        for (const QString &name : names)
            QDBusConnection::disconnectFromBus(name);
    }
    QDBusConnection connect(const QString &name)
    {
        names.append(name);
        return QDBusConnection::connectToBus(bus.address(), name);
    }
    // A watcher on a connection of its own, as a panel process would have.
    StandInWatcher &startWatcher(bool withHost)
    {
        // Shared across tests, so each watcher gets a new connection name: sni-watcher-1,
        // sni-watcher-2 and so on.
        static int next = 0;
        auto connection = connect(QStringLiteral("sni-watcher-%1").arg(++next));
        watchers.push_back(std::make_unique<StandInWatcher>(connection, withHost));
        // Fails the test if the watcher could not register its object or take the watcher's name.
        EXPECT_TRUE(watchers.back()->started());
        return *watchers.back();
    }
    // The icon is reached by its connection's unique name, not by a well-known one.
    QString itemService() const { return program->baseService(); }
    QDBusMessage call(const QString &path, const QString &interface, const QString &member, const QVariantList &args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(itemService(), path, interface, member);
        message.setArguments(args);
        // The icon answers from this thread's event loop, which must run while the panel waits.
        QDBusPendingCall pending = panel->asyncCall(message, 10000);
        // The 15 s wait is longer than the 10 s call timeout, so the call has finished, with an
        // answer or a timeout error, before its reply is read.
        waitFor([&] { return pending.isFinished(); }, 15000);
        return pending.reply();
    }
    QVariant itemProperty(const QString &name)
    {
        // Reads one property through org.freedesktop.DBus.Properties.Get and unwraps the variant
        // in the reply.
        const QDBusMessage reply = call(kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), { kItemInterface, name });
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << name.toStdString() << " " << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    DBusMenuLayoutItem layout()
    {
        // GetLayout from the root, id 0, with depth -1 for the whole tree and an empty list for
        // every property; the reply holds the revision, then the root item.
        const QDBusMessage reply
            = call(kMenuPath, kMenuInterface, QStringLiteral("GetLayout"), { 0, -1, QStringList() });
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        DBusMenuLayoutItem root;
        reply.arguments().value(1).value<QDBusArgument>() >> root;
        return root;
    }
    // depth|label|enabled|submenu, one line an item, as a panel would draw the menu.
    static void describe(const DBusMenuLayoutItem &item, int depth, std::vector<std::string> &lines)
    {
        for (const DBusMenuLayoutItem &child : item.children) {
            const QVariantMap &p = child.properties;
            // A missing enabled property counts as enabled.
            std::string line = std::to_string(depth) + "|" + p.value(QStringLiteral("label")).toString().toStdString()
                + "|" + (p.value(QStringLiteral("enabled"), true).toBool() ? "enabled" : "disabled");
            if (p.value(QStringLiteral("children-display")).toString() == QLatin1String("submenu"))
                line += "|submenu";
            lines.push_back(line);
            describe(child, depth + 1, lines);
        }
    }
    std::vector<std::string> menuLines()
    {
        std::vector<std::string> lines;
        describe(layout(), 0, lines);
        return lines;
    }
    int idOf(const QString &label)
    {
        // Depth-first search for the first item with exactly this label, underscore included. 0
        // means not found, which is also the root's id.
        std::function<int(const DBusMenuLayoutItem &)> find = [&](const DBusMenuLayoutItem &item) {
            for (const DBusMenuLayoutItem &child : item.children) {
                if (child.properties.value(QStringLiteral("label")).toString() == label)
                    return child.id;
                if (const int id = find(child))
                    return id;
            }
            return 0;
        };
        return find(layout());
    }
    void click(const QString &label)
    {
        const int id = idOf(label);
        ASSERT_NE(id, 0) << label.toStdString();
        // dbusmenu's Event of type clicked, with an empty data variant and timestamp 0.
        const QDBusMessage reply = call(kMenuPath, kMenuInterface, QStringLiteral("Event"),
            { id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u });
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    bool heardNow(const std::string &what)
    {
        // A line heard earlier in the test already counts.
        return waitFor([&] { return std::find(heard.seen.begin(), heard.seen.end(), what) != heard.seen.end(); });
    }

    // Declared first, so it is destroyed last, after everything connected to it.
    PrivateBus bus;
    QStringList names;
    std::unique_ptr<QDBusConnection> program;
    std::unique_ptr<QDBusConnection> panel;
    std::unique_ptr<LinuxNotificationIcon> icon;
    // Held by pointer, so a reference returned by startWatcher stays valid while more watchers are
    // added.
    std::vector<std::unique_ptr<StandInWatcher>> watchers;
    Heard heard;
};

} // namespace

TEST_F(StatusNotifierTest, MenuReadOverTheBusIsTheMenuWithMnemonicsAndStates)
{
    // One line for each item in depth-first order, in the form describe writes; submenu items
    // follow their parent at depth 1, and underscores mark mnemonics.
    const std::vector<std::string> expected = {
        "0|_About|enabled",
        "0|_Help|enabled",
        "0|CD Tray|enabled|submenu",
        "1|_Eject|disabled",
        "1|_Close|disabled",
        "0|System|enabled|submenu",
        "1|_Shutdown|enabled",
        "1|_Reboot|enabled",
        "0|Assistant|enabled|submenu",
        "1|_Show|enabled",
        "1|_Hide|enabled",
        "0|_Play VCD|disabled",
        "0|_Speak Time|enabled",
        "0|_Options|enabled",
        "0|_Exit|enabled",
    };
    EXPECT_EQ(menuLines(), expected);
    // The properties one by one, as some panels read them.
    const int eject = idOf(QStringLiteral("_Eject"));
    const QDBusMessage enabled
        = call(kMenuPath, kMenuInterface, QStringLiteral("GetProperty"), { eject, QStringLiteral("enabled") });
    EXPECT_FALSE(enabled.arguments().value(0).value<QDBusVariant>().variant().toBool());
}

// A panel shows the menu in the session's language, mnemonics included.
TEST_F(StatusNotifierTest, MenuReadOverTheBusIsInTheSessionsLanguage)
{
    // The icon is destroyed and built again after German is installed, so its menu is made in
    // German.
    icon.reset();
    const ombrel::linux_platform::Translations german(QStringLiteral("de"));
    ASSERT_EQ(german.language(), QStringLiteral("de"));
    icon = std::make_unique<LinuxNotificationIcon>(*program);
    const std::vector<std::string> expected = {
        "0|_Über Ombrel|enabled",
        "0|_Hilfe|enabled",
        "0|CD-Lade|enabled|submenu",
        "1|_Öffnen|disabled",
        "1|_Schließen|disabled",
        "0|System|enabled|submenu",
        "1|_Herunterfahren|enabled",
        "1|_Neu starten|enabled",
        "0|Assistent|enabled|submenu",
        "1|_Zeigen|enabled",
        "1|_Verbergen|enabled",
        "0|Video-CD _abspielen|disabled",
        "0|_Uhrzeit ansagen|enabled",
        "0|_Optionen|enabled",
        "0|_Beenden|enabled",
    };
    EXPECT_EQ(menuLines(), expected);
    // Reset while german still exists, before TearDown runs.
    icon.reset();
}

TEST_F(StatusNotifierTest, StateChangesAreAnnouncedAndFollowed)
{
    Caught caught;
    // Subscribes on the panel's connection to the menu's two change signals from the icon's
    // service.
    for (const QString &member : { QStringLiteral("ItemsPropertiesUpdated"), QStringLiteral("LayoutUpdated") }) {
        ASSERT_TRUE(
            panel->connect(itemService(), kMenuPath, kMenuInterface, member, &caught, SLOT(take(QDBusMessage))));
    }
    const QDBusMessage before = call(kMenuPath, kMenuInterface, QStringLiteral("GetLayout"), { 0, -1, QStringList() });
    // The revision before the change; the LayoutUpdated that follows must carry a higher one.
    const uint revision = before.arguments().value(0).toUInt();
    icon->setMenuItemEnabled(MenuItem::mnuPlayVCD, true);
    icon->setMenuItemEnabled(MenuItem::mnuEjectCD, true);
    // Two enabled changes must come out as one LayoutUpdated and one ItemsPropertiesUpdated.
    ASSERT_TRUE(waitFor([&] { return caught.count(QStringLiteral("LayoutUpdated")) == 1; }));
    ASSERT_EQ(caught.count(QStringLiteral("ItemsPropertiesUpdated")), 1);
    DBusMenuItemPropertiesList updated;
    for (const QDBusMessage &message : caught.messages) {
        if (message.member() == QLatin1String("ItemsPropertiesUpdated"))
            message.arguments().value(0).value<QDBusArgument>() >> updated;
        else
            EXPECT_GT(message.arguments().value(0).toUInt(), revision);
    }
    std::vector<std::pair<int, bool>> states;
    for (const auto &item : updated)
        states.emplace_back(item.id, item.properties.value(QStringLiteral("enabled")).toBool());
    // Both changes in one list, Eject before Play VCD, not in the order the calls were made.
    const std::vector<std::pair<int, bool>> expected
        = { { idOf(QStringLiteral("_Eject")), true }, { idOf(QStringLiteral("_Play VCD")), true } };
    EXPECT_EQ(states, expected);
    const std::vector<std::string> lines = menuLines();
    ASSERT_EQ(lines.size(), 15u);
    // Positions in the 15 lines of the first test's list: 3 is Eject, 4 is Close, 11 is Play VCD.
    // Close stays disabled.
    EXPECT_EQ(lines[3], "1|_Eject|enabled");
    EXPECT_EQ(lines[4], "1|_Close|disabled");
    EXPECT_EQ(lines[11], "0|_Play VCD|enabled");
}

TEST_F(StatusNotifierTest, ClickInThePanelsMenuRunsTheCommandOnce)
{
    click(QStringLiteral("_Speak Time"));
    EXPECT_TRUE(heardNow("command mnuSpeakTime"));
    click(QStringLiteral("_Show"));
    EXPECT_TRUE(heardNow("command mnuShowAssistant"));
    // A disabled item runs nothing; neither do the submenus themselves.
    click(QStringLiteral("_Play VCD"));
    // The submenu is clicked by its label like any item.
    click(QStringLiteral("CD Tray"));
    // A click behind them: once its command is heard, theirs would have been.
    click(QStringLiteral("_Hide"));
    ASSERT_TRUE(heardNow("command mnuHideAssistant"));
    // Exactly these three commands in order show that neither the disabled item nor the submenu
    // ran anything.
    EXPECT_EQ(heard.seen,
        (std::vector<std::string> { "command mnuSpeakTime", "command mnuShowAssistant", "command mnuHideAssistant" }));
}

TEST_F(StatusNotifierTest, ClicksOnTheItemAreTheIconsMouseMessages)
{
    const struct
    {
        const char *method;
        const char *heard;
    } cases[] = {
        { "Activate", "message 514" },
        { "ContextMenu", "message 517" },
        { "SecondaryActivate", "message 520" },
    };
    for (const auto &c : cases) {
        heard.seen.clear();
        // Each method is called with the same position, 10 and 20; each must be answered and heard
        // as one icon message.
        const QDBusMessage reply = call(kItemPath, kItemInterface, QString::fromLatin1(c.method), { 10, 20 });
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << c.method;
        EXPECT_TRUE(heardNow(c.heard)) << c.method;
        // One message for each click, with nothing extra.
        EXPECT_EQ(heard.seen.size(), 1u) << c.method;
    }
}

TEST_F(StatusNotifierTest, EveryPropertyAHostReadsAnswers)
{
    // The text given to add becomes the tooltip's title; Title stays the fixed name.
    icon->add("Ombrel v1.0");
    const QDBusMessage all = call(
        kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), { kItemInterface });
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    const QVariantMap properties = qdbus_cast<QVariantMap>(all.arguments().value(0));
    // Every property a host may read must be in GetAll's answer.
    for (const char *name : { "Category", "Id", "Title", "Status", "WindowId", "IconThemePath", "IconName",
             "IconPixmap", "OverlayIconName", "OverlayIconPixmap", "AttentionIconName", "AttentionIconPixmap",
             "AttentionMovieName", "ToolTip", "ItemIsMenu", "Menu" })
        EXPECT_TRUE(properties.contains(QString::fromLatin1(name))) << name;

    EXPECT_EQ(itemProperty(QStringLiteral("Title")).toString(), "Ombrel");
    EXPECT_EQ(itemProperty(QStringLiteral("Id")).toString(), "ombrel");
    EXPECT_EQ(itemProperty(QStringLiteral("Category")).toString(), "ApplicationStatus");
    EXPECT_EQ(itemProperty(QStringLiteral("Status")).toString(), "Active");
    EXPECT_FALSE(itemProperty(QStringLiteral("ItemIsMenu")).toBool());
    EXPECT_EQ(itemProperty(QStringLiteral("Menu")).value<QDBusObjectPath>().path(), kMenuPath);

    StatusNotifierToolTip tip;
    itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> tip;
    EXPECT_EQ(tip.title, "Ombrel v1.0");

    // The pictures: square, ARGB in network byte order, opaque somewhere and clear in a corner.
    StatusNotifierPixmapList pixmaps;
    itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> pixmaps;
    ASSERT_FALSE(pixmaps.isEmpty());
    bool has22 = false;
    for (const auto &pixmap : pixmaps) {
        ASSERT_EQ(pixmap.width, pixmap.height);
        // Four bytes a pixel, so a 22 px picture has 22 * 22 * 4 = 1936 bytes.
        ASSERT_EQ(pixmap.pixels.size(), pixmap.width * pixmap.height * 4);
        has22 = has22 || pixmap.width == 22;
        const auto alpha = [&](int x, int y) {
            // Alpha is the first byte of each pixel; pixel (1, 2) of a 22 px picture starts at
            // byte (2 * 22 + 1) * 4 = 180.
            return static_cast<uchar>(pixmap.pixels[(static_cast<qsizetype>(y) * pixmap.width + x) * 4]);
        };
        int opaque = 0;
        for (int y = 0; y < pixmap.height; ++y) {
            for (int x = 0; x < pixmap.width; ++x)
                opaque += alpha(x, y) == 0xFF ? 1 : 0;
        }
        // More than a quarter of the pixels fully opaque: for 22 px, more than 121 of 484.
        EXPECT_GT(opaque, pixmap.width * pixmap.height / 4) << pixmap.width;
        const int last = pixmap.width - 1;
        EXPECT_EQ(alpha(0, 0), 0) << pixmap.width;
        EXPECT_EQ(alpha(last, 0), 0) << pixmap.width;
        EXPECT_EQ(alpha(0, last), 0) << pixmap.width;
        EXPECT_EQ(alpha(last, last), 0) << pixmap.width;
    }
    // At least one of the sizes must be 22 px.
    EXPECT_TRUE(has22);
}

TEST_F(StatusNotifierTest, RegistersWithAWatcherThatComesLaterAndWithItsReplacement)
{
    icon->add("Ombrel v1.0");

    // The watcher comes only after add, so the icon must register once the watcher appears.
    StandInWatcher &first = startWatcher(true);
    ASSERT_TRUE(waitFor([&] { return first.items().size() == 1; }));
    // By its path, from the connection that holds it.
    EXPECT_EQ(first.items().constFirst(), kItemPath);
    // The registration comes from the unique name of the connection that holds the item.
    EXPECT_EQ(first.senders.constFirst(), itemService());

    // A panel restart: the watcher goes and a new one takes the name.
    watchers.clear();
    // Destroying the first watcher freed the name, so this one can take it; the reference to the
    // first is not used again.
    StandInWatcher &second = startWatcher(true);
    ASSERT_TRUE(waitFor([&] { return second.items().size() == 1; }));
    EXPECT_EQ(second.senders.constFirst(), itemService());

    // Taken away, the item turns passive, which panels hide.
    icon->remove();
    // After remove the item is still on the bus, but passive.
    EXPECT_EQ(itemProperty(QStringLiteral("Status")).toString(), "Passive");
    // A second add (the Hide button) brings it back, registered once more.
    icon->add("Ombrel v1.0");
    icon->add("Ombrel v1.0");
    EXPECT_EQ(itemProperty(QStringLiteral("Status")).toString(), "Active");
    ASSERT_TRUE(waitFor([&] { return second.items().size() >= 2; }));
    // A call from the item's connection behind its registrations: once answered, any other has arrived.
    QDBusMessage marker = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    marker << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("ProtocolVersion");
    QDBusPendingCall answered = program->asyncCall(marker, 10000);
    ASSERT_TRUE(waitFor([&] { return answered.isFinished(); }, 15000));
    // An error answer also ends the wait, so it is checked separately.
    ASSERT_FALSE(answered.isError()) << answered.error().message().toStdString();
    // Exactly 2, not 3: the two adds in a row registered the item only once more.
    EXPECT_EQ(second.items().size(), 2);
}

TEST_F(StatusNotifierTest, AHostIsSeenWhenItComesAndWhenItGoes)
{
    icon->add("Ombrel v1.0");
    // No watcher is on the bus yet, so there can be no host.
    EXPECT_FALSE(icon->hosted());
    // A watcher before its host: the item registers with it all the same.
    StandInWatcher &watcher = startWatcher(false);
    ASSERT_TRUE(waitFor([&] { return watcher.items().size() == 1; }));
    EXPECT_FALSE(icon->hosted());
    // Announced through the StatusNotifierHostRegistered signal, which the icon must react to.
    watcher.hostArrives(true);
    EXPECT_TRUE(waitFor([&] { return icon->hosted(); }));
    watchers.clear();
    // Once the watcher is gone from the bus, the icon must stop counting as hosted.
    EXPECT_TRUE(waitFor([&] { return !icon->hosted(); }));
    // A watcher that never announces its host is asked again.
    StandInWatcher &quiet = startWatcher(false);
    ASSERT_TRUE(waitFor([&] { return quiet.items().size() == 1; }));
    quiet.hostArrives(false);
    // With no signal, only reading IsStatusNotifierHostRegistered again can reveal this host.
    EXPECT_TRUE(waitFor([&] { return icon->hosted(); }));
    // Still one registration: checking for the host again did not register the item a second time.
    EXPECT_EQ(quiet.items().size(), 1);
}

#include "StatusNotifierTest.moc"
