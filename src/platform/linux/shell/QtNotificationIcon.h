#pragma once

#include "platform/NotificationIcon.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <map>
#include <memory>

namespace ombrel::linux_platform {

// The notification-area icon through Qt, which speaks both the StatusNotifierItem and the older
// embedding protocol. Clicks are reported as the mouse messages the logic decodes. Where the
// notification area draws menus itself (StatusNotifierItem hosts), the menu is handed to it over
// D-Bus and the items chosen there run the same commands as in our own popup.
class QtNotificationIcon final : public QObject, public NotificationIcon
{
public:
    QtNotificationIcon();
    ~QtNotificationIcon() override;

    void setEventHandler(NotificationIconEvents *events) override { m_events = events; }
    void add(const char *tip) override;
    void remove() override;
    void popupMenu() override;
    void setMenuItemEnabled(MenuItem item, bool enabled) override;

    QMenu &menu() { return *m_menu; }
    // True when the notification area reads the menu over D-Bus instead of us popping it up.
    bool menuExported() const { return m_menuExported; }

    // Whether the session has a StatusNotifierItem host, the condition under which Qt's icon
    // speaks that protocol rather than the embedding one.
    static bool statusNotifierHostPresent();

private:
    void buildMenu();
    QAction *addItem(QMenu *menu, MenuItem item, const QString &caption);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void chosen(MenuItem item);
    void watchForArea();

    // The menu has no widget parent: the icon is no widget, so the icon object owns it.
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *const m_icon;
    QTimer *const m_areaWatch;
    std::map<MenuItem, QAction *> m_items;
    NotificationIconEvents *m_events = nullptr;
    bool m_wanted = false;
    bool m_areaSeen = false;
    bool m_menuExported = false;
    // While our own popup runs, its result is taken from exec() and the actions' signals are ignored.
    bool m_popupOpen = false;
};

} // namespace ombrel::linux_platform
