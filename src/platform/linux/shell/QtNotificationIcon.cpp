#include "platform/linux/shell/QtNotificationIcon.h"

#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/shell/Pictures.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>

namespace ombrel::linux_platform {

namespace {
// Mouse messages the logic ignores, reported for completeness.
constexpr int kLeftDoubleClick = 515;
constexpr int kMiddleButtonUp = 520;
// How often to look for a notification area that is not there yet.
constexpr int kAreaWatchMs = 1000;
// How long to wait for the notification host to answer whether it is there.
constexpr int kHostQueryMs = 1000;
} // namespace

bool QtNotificationIcon::statusNotifierHostPresent()
{
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, kHostQueryMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

QtNotificationIcon::QtNotificationIcon()
    : m_menu(std::make_unique<QMenu>(QStringLiteral("Main")))
    , m_icon(new QSystemTrayIcon(this))
    , m_areaWatch(new QTimer(this))
{
    m_icon->setObjectName(QStringLiteral("notificationIcon"));
    m_icon->setIcon(Pictures::programIcon());
    buildMenu();
    // Qt chose the protocol when the icon was made, by the same test; a host that draws menus itself
    // gets ours over D-Bus. The embedding protocol would pop a context menu up on the press by itself,
    // so there the menu stays ours alone.
    m_menuExported = statusNotifierHostPresent();
    if (m_menuExported)
        m_icon->setContextMenu(m_menu.get());
    // Queued: the handling may remove the icon (Exit), and with it the widget whose mouse event is
    // still being delivered; it also runs after the button is released, as the clicks are meant.
    connect(m_icon, &QSystemTrayIcon::activated, this, &QtNotificationIcon::activated, Qt::QueuedConnection);
    m_areaWatch->setInterval(kAreaWatchMs);
    connect(m_areaWatch, &QTimer::timeout, this, &QtNotificationIcon::watchForArea);
}

QtNotificationIcon::~QtNotificationIcon() = default;

void QtNotificationIcon::buildMenu()
{
    QMenu *const main = m_menu.get();
    main->setObjectName(QStringLiteral("mnuMain"));
    addItem(main, MenuItem::mnuAbout, QStringLiteral("&About"));
    addItem(main, MenuItem::mnuHelp, QStringLiteral("&Help"));
    QMenu *const cdTray = main->addMenu(QStringLiteral("CD Tray"));
    cdTray->setObjectName(QStringLiteral("mnuCDTray"));
    addItem(cdTray, MenuItem::mnuEjectCD, QStringLiteral("&Eject"));
    addItem(cdTray, MenuItem::mnuCloseCD, QStringLiteral("&Close"));
    QMenu *const system = main->addMenu(QStringLiteral("System"));
    system->setObjectName(QStringLiteral("mnuSystem"));
    addItem(system, MenuItem::mnuShutdown, QStringLiteral("&Shutdown"));
    addItem(system, MenuItem::mnuReboot, QStringLiteral("&Reboot"));
    QMenu *const assistant = main->addMenu(QStringLiteral("Assistant"));
    assistant->setObjectName(QStringLiteral("mnuAssistant"));
    addItem(assistant, MenuItem::mnuShowAssistant, QStringLiteral("&Show"));
    addItem(assistant, MenuItem::mnuHideAssistant, QStringLiteral("&Hide"));
    addItem(main, MenuItem::mnuPlayVCD, QStringLiteral("&Play VCD"));
    addItem(main, MenuItem::mnuSpeakTime, QStringLiteral("&Speak Time"));
    addItem(main, MenuItem::mnuOptions, QStringLiteral("&Options"));
    addItem(main, MenuItem::mnuExit, QStringLiteral("&Exit"));
    for (MenuItem item : { MenuItem::mnuEjectCD, MenuItem::mnuCloseCD, MenuItem::mnuPlayVCD })
        m_items[item]->setEnabled(false);
}

QAction *QtNotificationIcon::addItem(QMenu *menu, MenuItem item, const QString &caption)
{
    QAction *const action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(menuItemName(item)));
    action->setData(static_cast<int>(item));
    m_items[item] = action;
    connect(action, &QAction::triggered, this, [this, item] {
        if (m_popupOpen)
            return;
        // Queued, so that the host's call has its answer before the command perhaps asks a question.
        QMetaObject::invokeMethod(
            this, [this, item] { chosen(item); }, Qt::QueuedConnection);
    });
    return action;
}

void QtNotificationIcon::add(const char *tip)
{
    m_wanted = true;
    m_icon->setToolTip(QString::fromUtf8(tip));
    if (m_icon->isVisible())
        return;
    m_icon->show();
    m_areaSeen = QSystemTrayIcon::isSystemTrayAvailable();
    qCDebug(lcShell).noquote() << "icon add" << m_icon->toolTip() << (m_areaSeen ? "" : "(no notification area yet)");
    // On X11 Qt embeds the icon by itself once a notification area comes up; elsewhere we look for one.
    if (!m_areaSeen && QGuiApplication::platformName() != QLatin1String("xcb"))
        m_areaWatch->start();
}

void QtNotificationIcon::remove()
{
    m_wanted = false;
    m_areaWatch->stop();
    m_icon->hide();
    qCDebug(lcShell) << "icon remove";
}

void QtNotificationIcon::watchForArea()
{
    if (!m_wanted || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // A notification area came up after we started: register the icon with it anew.
    m_areaWatch->stop();
    m_areaSeen = true;
    m_icon->hide();
    m_icon->show();
    qCDebug(lcShell) << "notification area appeared, icon added";
}

void QtNotificationIcon::popupMenu()
{
    m_popupOpen = true;
    QAction *const picked = m_menu->exec(QCursor::pos());
    m_popupOpen = false;
    if (picked && picked->data().isValid())
        chosen(static_cast<MenuItem>(picked->data().toInt()));
}

void QtNotificationIcon::chosen(MenuItem item)
{
    if (m_events)
        m_events->onMenuCommand(item);
}

void QtNotificationIcon::setMenuItemEnabled(MenuItem item, bool enabled)
{
    m_items.at(item)->setEnabled(enabled);
}

void QtNotificationIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_events)
        return;
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        m_events->onIconMessage(kLeftButtonUp);
        break;
    case QSystemTrayIcon::DoubleClick:
        // The second click of a double click is a second release.
        m_events->onIconMessage(kLeftDoubleClick);
        m_events->onIconMessage(kLeftButtonUp);
        break;
    case QSystemTrayIcon::Context:
        // A host that has our menu shows it itself.
        if (!m_menuExported)
            m_events->onIconMessage(kRightButtonUp);
        break;
    case QSystemTrayIcon::MiddleClick:
        m_events->onIconMessage(kMiddleButtonUp);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

} // namespace ombrel::linux_platform
