/*
 * Installs a Qt accessibility factory that gives each non-editable QComboBox with an accessible
 * name an interface of its own: Name is that name, Value the current entry, its one child the
 * popup view, and both of its actions open the popup. Any other object gets nullptr from the
 * factory, which leaves it to Qt's own interfaces.
 */
#include "platform/linux/windows/NamedComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace ombrel::linux_platform {

namespace {

class NamedComboBoxAccessible final : public QAccessibleWidget
{
public:
    explicit NamedComboBoxAccessible(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->accessibleName();
        if (kind == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(kind);
    }

    // The list it drops down is its one child, as with Qt's own.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return { showMenuAction(), pressAction() }; }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *namedComboBoxes(const QString &className, QObject *object)
{
    auto *const combo = qobject_cast<QComboBox *>(object);
    // Tested when Qt first asks for the box's interface, so the name must already be set by then.
    if (className != QLatin1String("QComboBox") || !combo || combo->isEditable() || combo->accessibleName().isEmpty())
        return nullptr;
    return new NamedComboBoxAccessible(combo);
}

} // namespace

void installNamedComboBoxes()
{
    // A function-local static runs the lambda once, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBoxes);
        return true;
    }();
    (void)installed;
}

} // namespace ombrel::linux_platform
