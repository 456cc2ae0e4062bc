/*
 * Keeps the item's tip and status, signalling each real change so hosts read them again, and turns
 * the host's method calls into activation reasons passed to the click handler.
 */
#include "platform/linux/notificationicon/StatusNotifierItem.h"

namespace ombrel::linux_platform {

// The comma expression registers the D-Bus types before the icon is converted, since the const
// m_pixmaps can only be set here.
StatusNotifierItem::StatusNotifierItem(const QIcon &icon, QString menuPath, QObject *parent)
    : QObject(parent)
    , m_pixmaps((registerStatusNotifierTypes(), statusNotifierPixmaps(icon)))
    , m_menuPath(std::move(menuPath))
{
}

void StatusNotifierItem::setTip(const QString &tip)
{
    // Equal values emit nothing, so repeated calls from add do not make hosts read again.
    if (tip == m_tip)
        return;
    m_tip = tip;
    Q_EMIT NewToolTip();
}

void StatusNotifierItem::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT NewStatus(status());
}

void StatusNotifierItem::Activate(int, int)
{
    clicked(QSystemTrayIcon::Trigger);
}

void StatusNotifierItem::SecondaryActivate(int, int)
{
    clicked(QSystemTrayIcon::MiddleClick);
}

void StatusNotifierItem::ContextMenu(int, int)
{
    // A host that does not draw menus asks for ours.
    clicked(QSystemTrayIcon::Context);
}

void StatusNotifierItem::clicked(QSystemTrayIcon::ActivationReason reason)
{
    if (m_onClick)
        m_onClick(reason);
}

// Scrolling and activation tokens are accepted and ignored.
void StatusNotifierItem::Scroll(int, const QString &) { }

void StatusNotifierItem::ProvideXdgActivationToken(const QString &) { }

} // namespace ombrel::linux_platform
