/*
 * Builds the tray menu and picks between two presentations of the icon: a StatusNotifierItem whose
 * menu the exporter serves over D-Bus, and a Qt tray icon embedded on X11 while no host is there.
 * The publisher reports host changes; hostChanged hides the embedded icon when a host comes and
 * starts the fallback timer when one goes, and the timer's timeout calls showEmbedded. Clicks from
 * either presentation reach activated through the event queue, and menu choices from the panel or
 * from popupMenu reach chosen; both end at the handler given to setEventHandler.
 */
#include "platform/linux/notificationicon/LinuxNotificationIcon.h"

#include "platform/linux/Factories.h"
#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/base/Pictures.h"
#include "platform/linux/notificationicon/DBusMenuExporter.h"
#include "platform/linux/notificationicon/StatusNotifierItem.h"
#include "platform/linux/notificationicon/StatusNotifierPublisher.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace ombrel::linux_platform {

namespace {
// Mouse messages the logic ignores, reported for completeness.
constexpr int kLeftDoubleClick = 515;
constexpr int kMiddleButtonUp = 520;
// How long a host may be gone (a panel restarting) before the embedded icon takes its place.
constexpr int kFallbackMs = 3000;
} // namespace

// Members are initialised in declaration order: m_items exists first, buildMenu fills it, and only
// then are the item, the exporter over the finished menu and the publisher made; the publisher
// puts the item and exporter on the bus in its own constructor.
LinuxNotificationIcon::LinuxNotificationIcon(const QDBusConnection &bus)
    : m_menu(buildMenu())
    , m_item(new StatusNotifierItem(Pictures::programIcon(), StatusNotifierPublisher::kMenuPath, this))
    , m_menuExport(new DBusMenuExporter(m_menu.get(), this))
    , m_publisher(new StatusNotifierPublisher(bus, m_item, m_menuExport, this))
    , m_fallback(new QTimer(this))
{
    // Queued: the handling may remove the icon (Exit), and with it the widget whose mouse event is still
    // being delivered, or ask a question while the panel waits for the answer to its call.
    m_item->setClickHandler([this](QSystemTrayIcon::ActivationReason reason) {
        QMetaObject::invokeMethod(
            this, [this, reason] { activated(reason); }, Qt::QueuedConnection);
    });
    // The publisher may answer before add is called; hostChanged then starts the fallback only if
    // the icon is wanted.
    connect(m_publisher, &StatusNotifierPublisher::hostChanged, this, &LinuxNotificationIcon::hostChanged);
    // Single shot: each loss of the host starts it once, and a host that returns in time stops it
    // before it fires.
    m_fallback->setSingleShot(true);
    m_fallback->setInterval(kFallbackMs);
    connect(m_fallback, &QTimer::timeout, this, &LinuxNotificationIcon::showEmbedded);
}

LinuxNotificationIcon::~LinuxNotificationIcon() = default;

// Builds the whole menu in one go: About and Help, three submenus of two items each, then Play
// VCD, Speak Time, Options and Exit. Each command action records its MenuItem in m_items and in
// its data.
std::unique_ptr<QMenu> LinuxNotificationIcon::buildMenu()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("Main"));
    QMenu *const main = menu.get();
    main->setObjectName(QStringLiteral("mnuMain"));
    addItem(main, MenuItem::mnuAbout, QCoreApplication::translate("Menu", "&About"));
    addItem(main, MenuItem::mnuHelp, QCoreApplication::translate("Menu", "&Help"));
    QMenu *const cdTray = main->addMenu(QCoreApplication::translate("Menu", "CD Tray"));
    cdTray->setObjectName(QStringLiteral("mnuCDTray"));
    addItem(cdTray, MenuItem::mnuEjectCD, QCoreApplication::translate("Menu", "&Eject"));
    addItem(cdTray, MenuItem::mnuCloseCD, QCoreApplication::translate("Menu", "&Close"));
    QMenu *const system = main->addMenu(QCoreApplication::translate("Menu", "System"));
    system->setObjectName(QStringLiteral("mnuSystem"));
    addItem(system, MenuItem::mnuShutdown, QCoreApplication::translate("Menu", "&Shutdown"));
    addItem(system, MenuItem::mnuReboot, QCoreApplication::translate("Menu", "&Reboot"));
    QMenu *const assistant = main->addMenu(QCoreApplication::translate("Menu", "Assistant"));
    assistant->setObjectName(QStringLiteral("mnuAssistant"));
    addItem(assistant, MenuItem::mnuShowAssistant, QCoreApplication::translate("Menu", "&Show"));
    addItem(assistant, MenuItem::mnuHideAssistant, QCoreApplication::translate("Menu", "&Hide"));
    addItem(main, MenuItem::mnuPlayVCD, QCoreApplication::translate("Menu", "&Play VCD"));
    addItem(main, MenuItem::mnuSpeakTime, QCoreApplication::translate("Menu", "&Speak Time"));
    addItem(main, MenuItem::mnuOptions, QCoreApplication::translate("Menu", "&Options"));
    addItem(main, MenuItem::mnuExit, QCoreApplication::translate("Menu", "&Exit"));
    // These three start disabled until setMenuItemEnabled turns them on.
    for (MenuItem item : { MenuItem::mnuEjectCD, MenuItem::mnuCloseCD, MenuItem::mnuPlayVCD })
        m_items[item]->setEnabled(false);
    return menu;
}

QAction *LinuxNotificationIcon::addItem(QMenu *menu, MenuItem item, const QString &caption)
{
    QAction *const action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(menuItemName(item)));
    // The MenuItem as an int, read back by popupMenu; submenu actions carry no data and so map to
    // no command.
    action->setData(static_cast<int>(item));
    m_items[item] = action;
    connect(action, &QAction::triggered, this, [this, item] {
        // While our own popup runs, popupMenu takes the choice from exec() and calls chosen
        // itself; running it here too would send the command twice.
        if (m_popupOpen)
            return;
        // Queued, so that the host's call has its answer before the command perhaps asks a question.
        QMetaObject::invokeMethod(
            this, [this, item] { chosen(item); }, Qt::QueuedConnection);
    });
    return action;
}

void LinuxNotificationIcon::add(const char *tip)
{
    // add is also how the tip changes: tip, status and publication are refreshed on every call,
    // but the log and the choice of the embedded icon only on the first call after a remove.
    const bool alreadyAdded = m_wanted;
    m_wanted = true;
    m_tip = QString::fromUtf8(tip);
    m_item->setTip(m_tip);
    m_item->setActive(true);
    m_publisher->publish();
    if (m_embedded)
        m_embedded->setToolTip(m_tip);
    if (alreadyAdded)
        return;
    qCDebug(lcShell).noquote() << "icon add" << m_tip;
    // Until the bus has said whether a host is there, the embedded icon waits.
    if (m_publisher->hostKnown() && !m_publisher->hostPresent())
        showEmbedded();
}

// Stopping the fallback keeps an embedded icon from appearing after the removal; the item stays on
// the bus, passive and withdrawn.
void LinuxNotificationIcon::remove()
{
    m_wanted = false;
    m_fallback->stop();
    m_item->setActive(false);
    m_publisher->withdraw();
    if (m_embedded)
        m_embedded->hide();
    qCDebug(lcShell) << "icon remove";
}

bool LinuxNotificationIcon::hosted() const
{
    return m_publisher->hostPresent();
}

// Example: a panel restarts. The host goes while m_hostSeen is true, so the timer waits
// kFallbackMs, 3000 ms; if the host is back within that time, the present branch stops the timer
// and nothing is embedded. If no host was ever seen, the timer starts at 0 and the embedded icon
// shows on the next turn of the event loop.
void LinuxNotificationIcon::hostChanged(bool present)
{
    if (present) {
        m_hostSeen = true;
        m_fallback->stop();
        // embedded() is true only while the icon is visible, so the message is logged only when it
        // actually gives way.
        if (embedded())
            qCDebug(lcShell) << "a panel hosts the item now: the embedded icon gives way";
        if (m_embedded)
            m_embedded->hide();
        return;
    }
    // The first answer needs no patience; a host lost may be back in a moment.
    if (m_wanted && !embedded())
        m_fallback->start(m_hostSeen ? kFallbackMs : 0);
}

// The conditions are checked again here because this runs from the timer as well as from add, and
// a host may have come back in between.
void LinuxNotificationIcon::showEmbedded()
{
    if (!m_wanted || m_publisher->hostPresent())
        return;
    // Only X11 has a notification area that embeds windows.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        qCDebug(lcShell) << "no notification area yet";
        return;
    }
    // Made once and then kept: later losses of the host only show it again.
    if (!m_embedded) {
        m_embedded = new QSystemTrayIcon(Pictures::programIcon(), this);
        m_embedded->setObjectName(QStringLiteral("notificationIcon"));
        // Queued for the same reason as the item's clicks in the constructor.
        connect(m_embedded, &QSystemTrayIcon::activated, this, &LinuxNotificationIcon::activated, Qt::QueuedConnection);
    }
    m_embedded->setToolTip(m_tip);
    m_embedded->show();
    // On X11 Qt embeds the icon by itself once a notification area comes up.
    qCDebug(lcShell) << "icon embedded"
                     << (QSystemTrayIcon::isSystemTrayAvailable() ? "" : "(no notification area yet)");
}

// m_popupOpen brackets exec() so the actions' triggered handlers stay silent; a dismissed popup
// returns null and a submenu title has no data, and neither gives a command.
void LinuxNotificationIcon::popupMenu()
{
    m_popupOpen = true;
    QAction *const picked = m_menu->exec(QCursor::pos());
    m_popupOpen = false;
    if (picked && picked->data().isValid())
        chosen(static_cast<MenuItem>(picked->data().toInt()));
}

void LinuxNotificationIcon::chosen(MenuItem item)
{
    // With no event handler set, the choice is dropped.
    if (m_events)
        m_events->onMenuCommand(item);
}

void LinuxNotificationIcon::setMenuItemEnabled(MenuItem item, bool enabled)
{
    // at() throws std::out_of_range for an item buildMenu did not add.
    m_items.at(item)->setEnabled(enabled);
}

void LinuxNotificationIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_events)
        return;
    // Each activation becomes the mouse messages the logic decodes; Unknown reports nothing.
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
        m_events->onIconMessage(kRightButtonUp);
        break;
    case QSystemTrayIcon::MiddleClick:
        m_events->onIconMessage(kMiddleButtonUp);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

// The icon on the session bus; if that bus is not connected, the publisher reports the host as
// known at once, so add need not wait for the bus.
std::unique_ptr<NotificationIcon> makeNotificationIcon()
{
    return std::make_unique<LinuxNotificationIcon>(QDBusConnection::sessionBus());
}

} // namespace ombrel::linux_platform
