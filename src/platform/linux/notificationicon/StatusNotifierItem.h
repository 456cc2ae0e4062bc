#pragma once

#include "platform/linux/notificationicon/StatusNotifierTypes.h"

#include <QDBusObjectPath>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

namespace ombrel::linux_platform {

// Ombrel's notification icon as an org.kde.StatusNotifierItem object, for panels that host such items.
// It answers every property a host reads and reports the host's clicks as a tray icon reports its own.
// Putting it on a bus and registering it with the panel is the owner's business.
class StatusNotifierItem final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ iconThemePath)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(ombrel::linux_platform::StatusNotifierPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ noName)
    Q_PROPERTY(ombrel::linux_platform::StatusNotifierPixmapList OverlayIconPixmap READ noPixmap)
    Q_PROPERTY(QString AttentionIconName READ noName)
    Q_PROPERTY(ombrel::linux_platform::StatusNotifierPixmapList AttentionIconPixmap READ noPixmap)
    Q_PROPERTY(QString AttentionMovieName READ noName)
    Q_PROPERTY(ombrel::linux_platform::StatusNotifierToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    // menuPath: where the item's com.canonical.dbusmenu object is.
    StatusNotifierItem(const QIcon &icon, QString menuPath, QObject *parent = nullptr);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("ombrel"); }
    QString title() const { return QStringLiteral("Ombrel"); }
    QString status() const { return m_active ? QStringLiteral("Active") : QStringLiteral("Passive"); }
    int windowId() const { return 0; }
    QString iconThemePath() const { return {}; }
    QString iconName() const { return {}; }
    StatusNotifierPixmapList iconPixmap() const { return m_pixmaps; }
    QString noName() const { return {}; }
    StatusNotifierPixmapList noPixmap() const { return {}; }
    StatusNotifierToolTip toolTip() const { return { {}, {}, m_tip, {} }; }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(m_menuPath); }

    // The tooltip's title: the tip of the icon.
    void setTip(const QString &tip);
    // An active item is shown; a passive one may be hidden by the panel.
    void setActive(bool active);
    // Called for a click on the item in the panel: Trigger (left), MiddleClick, or Context when the host
    // asks for our menu instead of drawing it. (No Qt signal: every signal of the object would go on the bus.)
    void setClickHandler(std::function<void(QSystemTrayIcon::ActivationReason)> onClick)
    {
        m_onClick = std::move(onClick);
    }

public Q_SLOTS:
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString &orientation);
    Q_SCRIPTABLE void ProvideXdgActivationToken(const QString &token);

Q_SIGNALS:
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewAttentionIcon();
    Q_SCRIPTABLE void NewOverlayIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewStatus(const QString &status);

private:
    void clicked(QSystemTrayIcon::ActivationReason reason);

    const StatusNotifierPixmapList m_pixmaps;
    const QString m_menuPath;
    QString m_tip;
    bool m_active = false;
    std::function<void(QSystemTrayIcon::ActivationReason)> m_onClick;
};

} // namespace ombrel::linux_platform
