/*
 * Adapts the logic's options window to a Qt MainWindowWidget: the constructor lays out the pages
 * through buildForm, and each setter finds the widget for a Control in m_controls and acts
 * according to its Qt class. Changes to multi-line text, drop-down lists and lists are made under
 * a QSignalBlocker, so the logic's own change does not come back as a user action. Close requests
 * and tab choices from the widget reach the event handler only once one has been set.
 */
#include "platform/linux/windows/LinuxOptionsWindow.h"

#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/language/CoreTexts.h"
#include "platform/linux/windows/CaptionRoom.h"
#include "platform/linux/windows/Mnemonics.h"
#include "platform/linux/windows/ReadableText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace ombrel::linux_platform {

LinuxOptionsWindow::LinuxOptionsWindow()
    : m_twips(Twips::forPrimaryScreen())
    , m_window(std::make_unique<MainWindowWidget>(m_twips))
{
    // The first layout is built at the screen's own scale and then measured; only a factor above
    // 1.0 leads to a second build.
    buildForm();
    // Captions in a language longer than English widen the window rather than be cut off.
    if (const double widening = wideningForCaptions(*m_window); widening > 1.0) {
        m_twips = m_twips.widened(widening);
        // Cleared before the old window is replaced, since the next line deletes it and any
        // pointer still held here into its widgets would dangle.
        m_controls = {};
        m_window = std::make_unique<MainWindowWidget>(m_twips);
        buildForm();
    }
    // Made after any rebuild, so they bind to the window that is kept; with the widget as context,
    // Qt ends them when it is deleted.
    QObject::connect(m_window.get(), &MainWindowWidget::closeRequested, m_window.get(), [this] {
        if (m_events)
            m_events->onCloseRequested();
    });
    QObject::connect(m_window.get(), &MainWindowWidget::tabChosen, m_window.get(), [this](int tab) {
        qCDebug(lcShell) << "tab" << tab << "selected";
        if (m_events)
            m_events->onTabSelected(tab);
    });
}

LinuxOptionsWindow::~LinuxOptionsWindow() = default;

void LinuxOptionsWindow::buildForm()
{
    FormBuilder form(m_twips, m_controls, m_events);
    buildTabs(form, m_window->pages());
    markMnemonics(m_window.get());
}

void LinuxOptionsWindow::show()
{
    // Showing never activates; focus() does that where a sequence asks for it.
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // A minimised window is brought back before it is shown.
    m_window->restore();
    m_window->show();
    qCDebug(lcShell) << "options window shown on tab" << m_window->currentPage();
}

void LinuxOptionsWindow::hide()
{
    m_window->hide();
    qCDebug(lcShell) << "options window hidden";
}

void LinuxOptionsWindow::focus()
{
    m_window->restore();
    m_window->raise();
    m_window->activateWindow();
    qCDebug(lcShell) << "options window focused";
}

void LinuxOptionsWindow::showTab(int tab)
{
    m_window->showPage(tab);
}

void LinuxOptionsWindow::setValue(Control which, int value)
{
    QWidget *const widget = control(which);
    // QCheckBox is itself a QAbstractButton, so it must be tested first: 2 gives a partly checked
    // box, 1 checked, 0 or any other value unchecked, and leaving 2 turns tristate off so a click
    // cannot reach the partial state.
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->setTristate(value == 2);
        box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // An exclusive button could not be cleared, and would clear the others: the logic sets each.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(value == 1);
        button->setAutoExclusive(exclusive);
    }
}

void LinuxOptionsWindow::setText(Control which, const std::string &text)
{
    QWidget *const widget = control(which);
    const QString value = QString::fromStdString(text);
    // Captions may be the logic's own texts; what the user typed is never translated.
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(translatedCoreText(value));
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(translatedCoreText(value));
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->setText(value);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(widget)) {
        // setPlainText emits textChanged; blocking it keeps any slot on that signal from taking
        // the logic's own text for typing.
        const QSignalBlocker quiet(edit);
        edit->setPlainText(value);
    }
}

void LinuxOptionsWindow::setEnabled(Control which, bool enabled)
{
    if (QWidget *const widget = control(which))
        widget->setEnabled(enabled);
}

void LinuxOptionsWindow::setVisible(Control which, bool visible)
{
    if (QWidget *const widget = control(which))
        widget->setVisible(visible);
}

void LinuxOptionsWindow::setTextColor(Control which, Rgb color)
{
    QWidget *const widget = control(which);
    if (!widget)
        return;
    const QColor colour(color.red, color.green, color.blue);
    // Three roles, so one call colours a label's caption, a button's caption or an edit field's
    // text.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        ReadableText::setColour(widget, role, colour);
}

void LinuxOptionsWindow::setItems(Control which, const std::vector<std::string> &items)
{
    QStringList entries;
    for (const std::string &item : items)
        entries << QString::fromStdString(item);
    if (auto *combo = qobject_cast<QComboBox *>(control(which))) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(entries);
        // Nothing is chosen after a refill until setCurrentIndex picks an entry, and with signals
        // blocked the refill reports no change.
        combo->setCurrentIndex(-1);
    } else if (auto *list = qobject_cast<QListWidget *>(control(which))) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(entries);
        list->setCurrentRow(-1);
    }
}

void LinuxOptionsWindow::setCurrentIndex(Control which, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(control(which))) {
        const QSignalBlocker quiet(combo);
        // An index of -1 leaves nothing chosen.
        combo->setCurrentIndex(index);
    } else if (auto *list = qobject_cast<QListWidget *>(control(which))) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(index);
    }
}

} // namespace ombrel::linux_platform
