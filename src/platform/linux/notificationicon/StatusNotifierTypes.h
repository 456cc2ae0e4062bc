#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

namespace ombrel::linux_platform {

// The shapes org.kde.StatusNotifierItem sends, each with its D-Bus signature.

// (iiay): one picture, ARGB32 pixels in network byte order.
struct StatusNotifierPixmap
{
    int width = 0;
    int height = 0;
    QByteArray pixels;
};
using StatusNotifierPixmapList = QList<StatusNotifierPixmap>;

// (sa(iiay)ss): icon name, pictures, title and text of the tooltip.
struct StatusNotifierToolTip
{
    QString iconName;
    StatusNotifierPixmapList pixmaps;
    QString title;
    QString text;
};

QDBusArgument &operator<<(QDBusArgument &argument, const StatusNotifierPixmap &pixmap);
const QDBusArgument &operator>>(const QDBusArgument &argument, StatusNotifierPixmap &pixmap);
QDBusArgument &operator<<(QDBusArgument &argument, const StatusNotifierToolTip &tip);
const QDBusArgument &operator>>(const QDBusArgument &argument, StatusNotifierToolTip &tip);

// The icon drawn at the sizes panels ask for most, as the item sends them.
StatusNotifierPixmapList statusNotifierPixmaps(const QIcon &icon);

// Makes the shapes known to QtDBus; needed before an object using them is put on a bus.
void registerStatusNotifierTypes();

} // namespace ombrel::linux_platform

Q_DECLARE_METATYPE(ombrel::linux_platform::StatusNotifierPixmap)
Q_DECLARE_METATYPE(ombrel::linux_platform::StatusNotifierToolTip)
