/*
 * Publishes a QMenu over D-Bus as a numbered item tree that a panel can show as the tray menu. The
 * constructor numbers every action, submenu items included, and records each item's parent, with 0
 * as the root. The D-Bus methods then answer layouts, properties and events from these maps,
 * reading each action at the time of the call. Changes to actions are gathered into a set and sent
 * by a zero-interval single-shot timer as one properties update and one layout update carrying a
 * new revision.
 */
#include "platform/linux/notificationicon/DBusMenuExporter.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusError>
#include <QMenu>
#include <QTimer>

namespace ombrel::linux_platform {

namespace {
// The property names of the menu protocol; properties() builds its maps keyed by them.
const QString kLabel = QStringLiteral("label");
const QString kEnabled = QStringLiteral("enabled");
const QString kVisible = QStringLiteral("visible");
const QString kType = QStringLiteral("type");
const QString kChildrenDisplay = QStringLiteral("children-display");
const QString kToggleType = QStringLiteral("toggle-type");
const QString kToggleState = QStringLiteral("toggle-state");
} // namespace

DBusMenuExporter::DBusMenuExporter(QMenu *menu, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
    , m_announce(new QTimer(this))
{
    registerDBusMenuTypes();
    number(menu, 0);
    // Changes made in one go (a disc classified enables three items) reach the panel as one update.
    m_announce->setSingleShot(true);
    // With a zero interval the timer fires on the next pass of the event loop. Each changed()
    // restarts it, so several changes made together produce one announce().
    m_announce->setInterval(0);
    connect(m_announce, &QTimer::timeout, this, &DBusMenuExporter::announce);
}

void DBusMenuExporter::number(QMenu *menu, int parentId)
{
    for (QAction *action : menu->actions()) {
        // Ids are handed out as count plus one, in the order visited, and a submenu's items come
        // right after their parent action. For example, [A, B(sub: C, D), E] gives A=1, B=2, C=3,
        // D=4, E=5.
        const int id = static_cast<int>(m_actions.size()) + 1;
        m_actions[id] = action;
        m_parents[id] = parentId;
        // Each connection captures its own id, so a change is reported under the item the panel
        // knows.
        connect(action, &QAction::changed, this, [this, id] { changed(id); });
        if (QMenu *const submenu = action->menu())
            number(submenu, id);
    }
}

// Qt's '&' mnemonic becomes the protocol's '_', and a literal '_' is doubled so it is not read as
// a mnemonic. For example, "E&ject CD_Tray" becomes "E_ject CD__Tray", and "&&" becomes one '&'.
QString DBusMenuExporter::labelFor(const QString &caption)
{
    QString label;
    label.reserve(caption.size() + 1);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            // "&&" is a plain ampersand; a single one marks the next letter.
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                label += QLatin1Char('&');
                ++i;
            } else {
                label += QLatin1Char('_');
            }
        } else if (c == QLatin1Char('_')) {
            label += QStringLiteral("__");
        } else {
            label += c;
        }
    }
    return label;
}

void DBusMenuExporter::refuse(const QString &why)
{
    // An error reply is sent only when the call came over D-Bus; a direct call just gets the
    // method's fallback return value.
    if (calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs, why);
}

bool DBusMenuExporter::clickable(const QAction *action) const
{
    // Only leaf entries can be triggered: a null action, a submenu entry or a separator is never
    // clickable.
    return action && !action->menu() && !action->isSeparator();
}

QVariantMap DBusMenuExporter::properties(int id, const QStringList &names) const
{
    QVariantMap all;
    // The root has no action, so it carries only children-display.
    if (id == 0) {
        all.insert(kChildrenDisplay, QStringLiteral("submenu"));
    } else {
        // at() throws for an id it does not hold, so every D-Bus entry point checks knows() before
        // reaching this.
        const QAction *const action = m_actions.at(id);
        if (action->isSeparator()) {
            all.insert(kType, QStringLiteral("separator"));
        } else {
            all.insert(kLabel, labelFor(action->text()));
            if (action->menu())
                all.insert(kChildrenDisplay, QStringLiteral("submenu"));
            if (action->isCheckable()) {
                // A checkable action inside an action group is shown as a radio item and any other
                // as a checkmark, with 1 or 0 for its state.
                all.insert(kToggleType, action->actionGroup() ? QStringLiteral("radio") : QStringLiteral("checkmark"));
                all.insert(kToggleState, action->isChecked() ? 1 : 0);
            }
        }
        all.insert(kEnabled, action->isEnabled());
        all.insert(kVisible, action->isVisible());
    }
    // An empty name list means every property; names the item lacks are left out silently.
    if (names.isEmpty())
        return all;
    QVariantMap asked;
    for (const QString &name : names) {
        if (all.contains(name))
            asked.insert(name, all.value(name));
    }
    return asked;
}

DBusMenuLayoutItem DBusMenuExporter::layoutOf(int id, int depth, const QStringList &names) const
{
    DBusMenuLayoutItem item { id, properties(id, names), {} };
    // A depth of 0 returns the item alone, a negative depth is passed down unchanged and means no
    // limit, and a positive depth drops by one at each level. Children are found by scanning every
    // item's recorded parent.
    if (depth == 0)
        return item;
    for (const auto &[childId, parentId] : m_parents) {
        if (parentId == id)
            item.children.append(layoutOf(childId, depth < 0 ? depth : depth - 1, names));
    }
    return item;
}

uint DBusMenuExporter::GetLayout(
    int parentId, int recursionDepth, const QStringList &propertyNames, DBusMenuLayoutItem &layout)
{
    // For an unknown parent the D-Bus caller gets an error, and a direct caller gets revision 0
    // with layout left untouched.
    if (!knows(parentId)) {
        refuse(QStringLiteral("no menu item %1").arg(parentId));
        return 0;
    }
    layout = layoutOf(parentId, recursionDepth, propertyNames);
    return m_revision;
}

DBusMenuItemPropertiesList DBusMenuExporter::GetGroupProperties(const QList<int> &ids, const QStringList &propertyNames)
{
    DBusMenuItemPropertiesList found;
    QList<int> wanted = ids;
    // An empty id list means every item, the root included.
    if (wanted.isEmpty()) {
        wanted.append(0);
        for (const auto &entry : m_actions)
            wanted.append(entry.first);
    }
    for (const int id : wanted) {
        // Unknown ids are skipped without an error.
        if (knows(id))
            found.append({ id, properties(id, propertyNames) });
    }
    return found;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString &name)
{
    // An unknown item and an unknown property both lead to the same error, with a 0 variant so the
    // method still returns a value.
    const QVariantMap all = knows(id) ? properties(id, {}) : QVariantMap();
    if (!all.contains(name)) {
        refuse(QStringLiteral("no property %1 on menu item %2").arg(name).arg(id));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(all.value(name));
}

void DBusMenuExporter::Event(int id, const QString &eventId, const QDBusVariant &, uint)
{
    if (!knows(id)) {
        refuse(QStringLiteral("no menu item %1").arg(id));
        return;
    }
    // "opened", "closed" and "hovered" need nothing; a disabled action ignores the trigger.
    if (eventId == QLatin1String("clicked") && id != 0 && clickable(m_actions.at(id)))
        m_actions.at(id)->trigger();
}

QList<int> DBusMenuExporter::EventGroup(const DBusMenuEventList &events)
{
    QList<int> unknown;
    for (const DBusMenuEvent &event : events) {
        if (!knows(event.id)) {
            unknown.append(event.id);
            continue;
        }
        if (event.eventId == QLatin1String("clicked") && event.id != 0 && clickable(m_actions.at(event.id)))
            m_actions.at(event.id)->trigger();
    }
    // The error is sent only when every event named an unknown item. A partly known group is
    // handled, and the unknown ids are returned. An empty group is answered with no error.
    if (!unknown.isEmpty() && unknown.size() == events.size())
        refuse(QStringLiteral("no such menu items"));
    return unknown;
}

bool DBusMenuExporter::AboutToShow(int id)
{
    // An unknown id gets an error, but the reply is false either way.
    if (!knows(id))
        refuse(QStringLiteral("no menu item %1").arg(id));
    // The layout is always up to date: nothing to fetch.
    return false;
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors)
{
    for (const int id : ids) {
        if (!knows(id))
            idErrors.append(id);
    }
    // Never asks for a refresh; unknown ids are reported through idErrors rather than as an error
    // reply.
    return {};
}

void DBusMenuExporter::changed(int id)
{
    // A set, so an item changed several times before the timer fires is sent only once.
    m_changed.insert(id);
    m_announce->start();
}

void DBusMenuExporter::announce()
{
    if (m_changed.isEmpty())
        return;
    DBusMenuItemPropertiesList updated;
    int parent = -1;
    for (const auto &[id, action] : m_actions) {
        if (!m_changed.contains(id))
            continue;
        updated.append({ id, properties(id, {}) });
        // The one parent that holds every change, or the root.
        parent = parent < 0 || parent == m_parents.at(id) ? m_parents.at(id) : 0;
    }
    m_changed.clear();
    // The revision is raised before both signals, so the number in LayoutUpdated is the one
    // GetLayout returns from then on.
    ++m_revision;
    Q_EMIT ItemsPropertiesUpdated(updated, {});
    // The panel is told to fetch the layout again from that parent; 0 means the whole menu.
    Q_EMIT LayoutUpdated(m_revision, parent < 0 ? 0 : parent);
}

} // namespace ombrel::linux_platform
