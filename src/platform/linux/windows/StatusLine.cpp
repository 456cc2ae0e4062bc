/*
 * Installs, on first use, an accessibility factory that gives any QLabel with a marker property an
 * accessible interface in the status bar role, named by the label's current text. markStatusLine
 * sets that property, then drops any interface Qt has already cached for the label, so that the
 * next query reaches the factory.
 */
#include "platform/linux/windows/StatusLine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace ombrel::linux_platform {

namespace {

constexpr char kStatusLine[] = "ombrelStatusLine";

class StatusLineAccessible final : public QAccessibleWidget
{
public:
    explicit StatusLineAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // The name is read from the label on each query, so a new text shows up as a new name.
        if (kind == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *statusLines(const QString &className, QObject *object)
{
    auto *const label = qobject_cast<QLabel *>(object);
    // Each object Qt queries passes through here; returning null leaves the interface to the other
    // factories or to Qt's default.
    if (className != QLatin1String("QLabel") || !label || !label->property(kStatusLine).toBool())
        return nullptr;
    return new StatusLineAccessible(label);
}

} // namespace

void markStatusLine(QLabel *label)
{
    static const bool installed = [] {
        QAccessible::installFactory(statusLines);
        return true;
    }();
    (void)installed;
    label->setProperty(kStatusLine, true);
    // Its first text was announced as it was made, which left Qt's plain label in the cache: drop it.
    if (QAccessibleInterface *const made = QAccessible::queryAccessibleInterface(label))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace ombrel::linux_platform
