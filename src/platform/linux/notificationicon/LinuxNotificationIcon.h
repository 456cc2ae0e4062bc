#pragma once

#include "platform/NotificationIcon.h"

#include <QDBusConnection>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <map>
#include <memory>

namespace ombrel::linux_platform {

class DBusMenuExporter;
class StatusNotifierItem;
class StatusNotifierPublisher;

// The notification-area icon. Where a panel hosts StatusNotifierItems, the icon is our own item on the
// session bus, registered again whenever the panel (re)starts, and the panel draws the menu it reads over
// D-Bus. Without such a host, on X11, it is an icon embedded in the notification area by Qt; it gives way
// to the item as soon as a host appears. Clicks are reported as the mouse messages the logic decodes, and
// the items chosen in the panel's menu run the same commands as in our own popup.
class LinuxNotificationIcon final : public QObject, public NotificationIcon
{
public:
    explicit LinuxNotificationIcon(const QDBusConnection &bus);
    ~LinuxNotificationIcon() override;

    void setEventHandler(NotificationIconEvents *events) override { m_events = events; }
    void add(const char *tip) override;
    void remove() override;
    void popupMenu() override;
    void setMenuItemEnabled(MenuItem item, bool enabled) override;

    QMenu &menu() { return *m_menu; }
    StatusNotifierItem &item() { return *m_item; }
    // True while a panel hosts the item.
    bool hosted() const;
    // True while the icon is embedded in an X11 notification area rather than hosted as an item.
    bool embedded() const { return m_embedded && m_embedded->isVisible(); }

private:
    std::unique_ptr<QMenu> buildMenu();
    QAction *addItem(QMenu *menu, MenuItem item, const QString &caption);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void chosen(MenuItem item);
    void hostChanged(bool present);
    void showEmbedded();

    // Filled while the menu is built, which comes before the objects that export it.
    std::map<MenuItem, QAction *> m_items;
    // The menu has no widget parent: the icon is no widget, so the icon object owns it.
    std::unique_ptr<QMenu> m_menu;
    StatusNotifierItem *const m_item;
    DBusMenuExporter *const m_menuExport;
    StatusNotifierPublisher *const m_publisher;
    // Made only when needed: Qt decides once per process, when its first tray icon is made, whether its
    // icons go to a D-Bus host, and with a host there they must not, since our item is already there.
    QSystemTrayIcon *m_embedded = nullptr;
    // A host that went away may be a panel restarting: the embedded icon waits a little before it shows.
    QTimer *const m_fallback;
    NotificationIconEvents *m_events = nullptr;
    QString m_tip;
    bool m_wanted = false;
    bool m_hostSeen = false;
    // While our own popup runs, its result is taken from exec() and the actions' signals are ignored.
    bool m_popupOpen = false;
};

} // namespace ombrel::linux_platform
