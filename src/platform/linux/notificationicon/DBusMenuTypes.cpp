/*
 * Converts the dbusmenu structures to and from QDBusArgument and makes them known to QtDBus. Each
 * operator<< writes the fields in the order of its struct's signature and the matching operator>>
 * reads them back in that same order, so the two of a pair must change together. The layout item
 * carries its children as variants, so both of its operators recurse through QDBusVariant to any
 * depth. registerDBusMenuTypes must run before an object using these shapes is registered on a
 * bus.
 */
#include "platform/linux/notificationicon/DBusMenuTypes.h"

#include <QDBusMetaType>

namespace ombrel::linux_platform {

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuLayoutItem &item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is named so that the av signature is written even when the item has no
    // children.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    // Each child is wrapped in its own variant and goes through this same operator, so a whole
    // subtree is written in one call.
    for (const DBusMenuLayoutItem &child : item.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuLayoutItem &item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    // Cleared first so that an item read into twice does not keep children from before.
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        DBusMenuLayoutItem childItem;
        // The child arrives still marshalled as a QDBusArgument inside the variant; streaming it
        // into childItem calls this operator again, one level down.
        child.variant().value<QDBusArgument>() >> childItem;
        item.children.append(childItem);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuItemProperties &item)
{
    argument.beginStructure();
    // Same (ia{sv}) layout as the layout item but without the child array.
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuItemProperties &item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuItemKeys &keys)
{
    argument.beginStructure();
    argument << keys.id << keys.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuItemKeys &keys)
{
    argument.beginStructure();
    argument >> keys.id >> keys.names;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuEvent &event)
{
    argument.beginStructure();
    // The data variant is written as a variant, keeping the v of (isvu); reading takes it back
    // into a QDBusVariant.
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuEvent &event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

void registerDBusMenuTypes()
{
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    qDBusRegisterMetaType<DBusMenuItemProperties>();
    qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
    qDBusRegisterMetaType<DBusMenuItemKeys>();
    qDBusRegisterMetaType<DBusMenuItemKeysList>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<DBusMenuEventList>();
    // QList<int> is registered as well, for the id lists the group calls of the exporter take and
    // return.
    qDBusRegisterMetaType<QList<int>>();
    // QtDBus finds some argument types by the name the signature spells.
    qRegisterMetaType<DBusMenuItemPropertiesList>("ombrel::linux_platform::DBusMenuItemPropertiesList");
    qRegisterMetaType<DBusMenuItemKeysList>("ombrel::linux_platform::DBusMenuItemKeysList");
    qRegisterMetaType<DBusMenuEventList>("ombrel::linux_platform::DBusMenuEventList");
}

} // namespace ombrel::linux_platform
