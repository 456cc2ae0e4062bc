// A stand-in for a panel that draws notification-area menus itself (the StatusNotifierItem side of
// GNOME's, KDE's or Xfce's panels), small enough to drive Ombrel from a test on a private bus.
//   stand-in-host watch ITEMS_FILE        be the watcher and the host; each item that registers is
//                                         appended to ITEMS_FILE as "SERVICE PATH"
//   stand-in-host tip SERVICE PATH        print the item's tooltip title
//   stand-in-host menu SERVICE PATH       print the item's menu, one line an item:
//                                         depth, label, enabled, visible, submenu, toggle state
//   stand-in-host click SERVICE PATH LABEL   open the menu and click the item with that label
//   stand-in-host activate SERVICE PATH   a left click on the icon
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenu = QStringLiteral("com.canonical.dbusmenu");
constexpr int kCallMs = 5000;

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "stand-in-host: %s\n", qPrintable(why));
    std::exit(1);
}

QDBusMessage call(const QDBusMessage &message)
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message, QDBus::Block, kCallMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        fail(message.member() + QStringLiteral(": ") + reply.errorMessage());
    return reply;
}

QVariant property(const QString &service, const QString &path, const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kItem << name;
    return call(get).arguments().value(0).value<QDBusVariant>().variant();
}

struct MenuNode
{
    int id = 0;
    QVariantMap properties;
    QList<MenuNode> children;
};

// One (ia{sv}av) layout node and everything under it.
MenuNode readNode(const QDBusArgument &argument)
{
    MenuNode node;
    argument.beginStructure();
    argument >> node.id >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        node.children << readNode(child.variant().value<QDBusArgument>());
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

MenuNode layout(const QString &service, const QString &path)
{
    const QString menuPath = property(service, path, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    if (menuPath.isEmpty() || menuPath == QLatin1String("/NO_DBUSMENU"))
        fail(QStringLiteral("the item offers no menu (") + menuPath + QStringLiteral(")"));
    QDBusMessage get = QDBusMessage::createMethodCall(service, menuPath, kMenu, QStringLiteral("GetLayout"));
    get << 0 << -1 << QStringList();
    return readNode(call(get).arguments().value(1).value<QDBusArgument>());
}

// The dbusmenu defaults apply to properties left out.
QString describe(const MenuNode &node, int depth)
{
    const QVariantMap &p = node.properties;
    QStringList fields { QString::number(depth), p.value(QStringLiteral("label")).toString(),
        p.value(QStringLiteral("enabled"), true).toBool() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
        p.value(QStringLiteral("visible"), true).toBool() ? QStringLiteral("visible") : QStringLiteral("hidden") };
    if (p.value(QStringLiteral("children-display")).toString() == QLatin1String("submenu"))
        fields << QStringLiteral("submenu");
    const QString toggle = p.value(QStringLiteral("toggle-type")).toString();
    if (!toggle.isEmpty())
        fields << toggle + QLatin1Char('=') + QString::number(p.value(QStringLiteral("toggle-state")).toInt());
    if (p.value(QStringLiteral("type")).toString() == QLatin1String("separator"))
        fields << QStringLiteral("separator");
    QString text = fields.join(QLatin1Char('|')) + QLatin1Char('\n');
    for (const MenuNode &child : node.children)
        text += describe(child, depth + 1);
    return text;
}

std::optional<int> find(const MenuNode &node, const QString &label)
{
    for (const MenuNode &child : node.children) {
        if (child.properties.value(QStringLiteral("label")).toString() == label)
            return child.id;
        if (const std::optional<int> found = find(child, label))
            return found;
    }
    return std::nullopt;
}

void click(const QString &service, const QString &path, const QString &label)
{
    const MenuNode root = layout(service, path);
    const std::optional<int> id = find(root, label);
    if (!id)
        fail(QStringLiteral("no item labelled ") + label);
    const QString menuPath = property(service, path, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    // As a panel does: the menu is about to show, then the item is clicked.
    QDBusMessage open = QDBusMessage::createMethodCall(service, menuPath, kMenu, QStringLiteral("AboutToShow"));
    open << 0;
    call(open);
    QDBusMessage event = QDBusMessage::createMethodCall(service, menuPath, kMenu, QStringLiteral("Event"));
    event << *id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
    call(event);
}

} // namespace

// The watcher and host in one, as a panel provides them.
class StandInWatcher final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit StandInWatcher(QString itemsFile)
        : m_itemsFile(std::move(itemsFile))
    {
    }

    QStringList items() const { return m_items; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &serviceOrPath, const QDBusMessage &message)
    {
        // An item names its bus name or only its object path; the sender fills in what is left out.
        const bool isPath = serviceOrPath.startsWith(QLatin1Char('/'));
        const QString service = isPath ? message.service() : serviceOrPath;
        const QString path = isPath ? serviceOrPath : QStringLiteral("/StatusNotifierItem");
        m_items << service + path;
        QFile file(m_itemsFile);
        if (file.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&file) << service << ' ' << path << '\n';
        Q_EMIT StatusNotifierItemRegistered(service + path);
    }
    void RegisterStatusNotifierHost(const QString &) { }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString &item);
    void StatusNotifierItemUnregistered(const QString &item);
    void StatusNotifierHostRegistered();

private:
    QString m_itemsFile;
    QStringList m_items;
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString mode = args.value(0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        fail(QStringLiteral("no session bus"));

    if (mode == QLatin1String("watch") && args.size() == 2) {
        StandInWatcher watcher(args[1]);
        if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                    | QDBusConnection::ExportAllProperties))
            fail(QStringLiteral("cannot export the watcher"));
        if (!bus.registerService(kWatcher))
            fail(QStringLiteral("cannot own ") + kWatcher);
        return QCoreApplication::exec();
    }
    if (mode == QLatin1String("tip") && args.size() == 3) {
        // (sa(iiay)ss): icon name, icon pixmaps, title, text.
        const QDBusArgument tip = property(args[1], args[2], QStringLiteral("ToolTip")).value<QDBusArgument>();
        QString icon, title, text;
        tip.beginStructure();
        tip >> icon;
        tip.beginArray();
        while (!tip.atEnd()) {
            int width = 0, height = 0;
            QByteArray pixels;
            tip.beginStructure();
            tip >> width >> height >> pixels;
            tip.endStructure();
        }
        tip.endArray();
        tip >> title >> text;
        tip.endStructure();
        std::printf("%s\n", qPrintable(title));
        return 0;
    }
    if (mode == QLatin1String("menu") && args.size() == 3) {
        const MenuNode root = layout(args[1], args[2]);
        QString text;
        for (const MenuNode &child : root.children)
            text += describe(child, 0);
        std::printf("%s", qPrintable(text));
        return 0;
    }
    if (mode == QLatin1String("activate") && args.size() == 3) {
        QDBusMessage activate = QDBusMessage::createMethodCall(args[1], args[2], kItem, QStringLiteral("Activate"));
        activate << 0 << 0;
        call(activate);
        return 0;
    }
    if (mode == QLatin1String("click") && args.size() == 4) {
        click(args[1], args[2], args[3]);
        return 0;
    }
    std::fprintf(
        stderr, "usage: stand-in-host watch FILE | tip|menu|activate SERVICE PATH | click SERVICE PATH LABEL\n");
    return 2;
}

#include "StandInHost.moc"
