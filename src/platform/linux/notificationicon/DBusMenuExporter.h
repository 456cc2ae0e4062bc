#pragma once

#include "platform/linux/notificationicon/DBusMenuTypes.h"

#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <QSet>

#include <map>

class QAction;
class QMenu;
class QTimer;

namespace ombrel::linux_platform {

// A menu of ours as com.canonical.dbusmenu, for panels that draw the menu themselves. The menu stays the
// one source: labels, order, submenus and enabled states are read from its actions when asked, a change
// of an action is announced, and a click from the panel triggers the action as a click of ours would.
// The menu's items are fixed for its life; only their states change.
class DBusMenuExporter final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenuExporter(QMenu *menu, QObject *parent = nullptr);

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    // The label a panel shows for a caption of ours: '_' marks the mnemonic where Qt has '&'.
    static QString labelFor(const QString &caption);

public Q_SLOTS:
    // The types are spelt in full: QtDBus looks the output arguments' types up by name.
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList &propertyNames,
        ombrel::linux_platform::DBusMenuLayoutItem &layout);
    Q_SCRIPTABLE ombrel::linux_platform::DBusMenuItemPropertiesList GetGroupProperties(
        const QList<int> &ids, const QStringList &propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString &name);
    Q_SCRIPTABLE void Event(int id, const QString &eventId, const QDBusVariant &data, uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const ombrel::linux_platform::DBusMenuEventList &events);
    Q_SCRIPTABLE bool AboutToShow(int id);
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors);

Q_SIGNALS:
    Q_SCRIPTABLE void ItemsPropertiesUpdated(const ombrel::linux_platform::DBusMenuItemPropertiesList &updatedProps,
        const ombrel::linux_platform::DBusMenuItemKeysList &removedProps);
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);

private:
    void number(QMenu *menu, int parentId);
    // Answers the caller on the bus with an error instead of the reply.
    void refuse(const QString &why);
    QVariantMap properties(int id, const QStringList &names) const;
    DBusMenuLayoutItem layoutOf(int id, int depth, const QStringList &names) const;
    bool knows(int id) const { return id == 0 || m_actions.count(id) != 0; }
    // Whether the item runs a command, as opposed to the root or a submenu.
    bool clickable(const QAction *action) const;
    void changed(int id);
    void announce();

    QMenu *const m_menu;
    QTimer *const m_announce;
    // Numbered in menu order from 1; 0 is the menu itself.
    std::map<int, QAction *> m_actions;
    std::map<int, int> m_parents;
    QSet<int> m_changed;
    uint m_revision = 1;
};

} // namespace ombrel::linux_platform
