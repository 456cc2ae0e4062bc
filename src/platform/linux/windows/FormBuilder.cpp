#include "platform/linux/windows/FormBuilder.h"

#include "platform/linux/base/Pictures.h"
#include "platform/linux/windows/ReadableText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace ombrel::linux_platform {

namespace {

// Captions were measured for Tahoma; where this system's face runs wider, a check box, option button
// or label grows to the right as far as its parent allows, so that no caption is cut off.
void fitCaption(QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    const int room = parent ? parent->width() - widget->x() - 2 : widget->width();
    const int wanted = std::min(widget->sizeHint().width(), room);
    if (wanted > widget->width())
        widget->resize(wanted, widget->height());
}

// A push button that Return and Enter press as well as Space, as on the rest of the desktop; Qt leaves
// Return to the default button of a dialog, and this window is none.
class CommandButton final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

FormBuilder::FormBuilder(const Twips &twips, ControlWidgets &controls, WindowEvents *const &events)
    : m_twips(twips)
    , m_controls(controls)
    , m_events(events)
{
}

void FormBuilder::setGeometry(QWidget *widget, QRect twipsRect) const
{
    widget->setGeometry(m_twips.rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
}

template<typename W> W *FormBuilder::place(W *widget, Control control, QRect twipsRect)
{
    widget->setObjectName(QString::fromLatin1(controlName(control)));
    setGeometry(widget, twipsRect);
    m_controls[static_cast<std::size_t>(control)] = widget;
    return widget;
}

QWidget *FormBuilder::frame(QWidget *parent, const char *name, const QString &caption, QRect twipsRect, bool border)
{
    QWidget *box = nullptr;
    if (border) {
        box = new QGroupBox(caption, parent);
    } else {
        auto *const plain = new QFrame(parent);
        plain->setFrameShape(QFrame::NoFrame);
        box = plain;
    }
    box->setObjectName(QString::fromLatin1(name));
    setGeometry(box, twipsRect);
    return box;
}

QAbstractButton *FormBuilder::checkBox(QWidget *parent, Control control, const QString &caption, QRect twipsRect)
{
    auto *const box = place(new QCheckBox(caption, parent), control, twipsRect);
    // Check boxes and option buttons sit on the menu colour with the window text colour. Here menus are
    // lighter than dialogs, so the window face stands for it: they keep the palette's own colours, and
    // follow it when the colour scheme changes.
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    ReadableText::keepMarkSeen(box);
    fitCaption(box);
    QObject::connect(box, &QCheckBox::clicked, box, [&events = m_events, box, control] {
        // A click leaves the grey state for good; from then on the box only toggles.
        box->setTristate(false);
        if (events)
            events->onValueClicked(control, box->checkState() == Qt::Checked ? 1 : 0);
    });
    return box;
}

QAbstractButton *FormBuilder::toggleButton(QWidget *parent, Control control, const QString &caption, QRect twipsRect)
{
    auto *const button = place(new CommandButton(caption, parent), control, twipsRect);
    button->setCheckable(true);
    QObject::connect(button, &QPushButton::clicked, button, [&events = m_events, control](bool checked) {
        if (events)
            events->onValueClicked(control, checked ? 1 : 0);
    });
    return button;
}

QAbstractButton *FormBuilder::optionButton(QWidget *parent, Control control, const QString &caption, QRect twipsRect)
{
    // Exclusive among the buttons of its frame: assistive technology then calls them radio buttons (one
    // of several), and the arrow keys move the choice. The logic still sets each one (LinuxOptionsWindow).
    auto *const option = place(new QRadioButton(caption, parent), control, twipsRect);
    ReadableText::keepMarkSeen(option);
    fitCaption(option);
    QObject::connect(option, &QRadioButton::clicked, option, [&events = m_events, control] {
        if (events)
            events->onValueClicked(control, 1);
    });
    return option;
}

QAbstractButton *FormBuilder::button(QWidget *parent, Control control, const QString &caption, QRect twipsRect)
{
    auto *const button = place(new CommandButton(caption, parent), control, twipsRect);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [&events = m_events, control] {
        if (events)
            events->onClicked(control);
    });
    return button;
}

QLabel *FormBuilder::label(QWidget *parent, const char *name, const QString &caption, QRect twipsRect)
{
    auto *const text = new QLabel(caption, parent);
    text->setObjectName(QString::fromLatin1(name));
    setGeometry(text, twipsRect);
    fitCaption(text);
    return text;
}

QLabel *FormBuilder::label(QWidget *parent, Control control, const QString &caption, QRect twipsRect)
{
    QLabel *const text = place(new QLabel(caption, parent), control, twipsRect);
    fitCaption(text);
    return text;
}

QLabel *FormBuilder::picture(QWidget *parent, Control control, const QString &fileName, QRect twipsRect)
{
    auto *const image = place(new QLabel(parent), control, twipsRect);
    // Drawn for the sharpest screen, so that the pictures stay crisp on HiDPI ones.
    image->setPixmap(Pictures::picture(fileName, image->size(), qApp->devicePixelRatio()));
    return image;
}

QWidget *FormBuilder::lineEdit(QWidget *parent, Control control, const QString &text, QRect twipsRect)
{
    auto *const edit = place(new QLineEdit(text, parent), control, twipsRect);
    // Room for the whole design text (the alarm time) where the face is wider than the original one.
    const int needed = edit->fontMetrics().horizontalAdvance(text) + 10;
    const int room = parent->width() - edit->x() - 2;
    if (needed > edit->width())
        edit->resize(std::min(needed, room), edit->height());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&events = m_events, control](const QString &now) {
        if (events)
            events->onTextEdited(control, now.toStdString());
    });
    return edit;
}

QWidget *FormBuilder::multiLineEdit(QWidget *parent, Control control, const QString &text, QRect twipsRect)
{
    auto *const edit = place(new QPlainTextEdit(text, parent), control, twipsRect);
    // Tab moves on to the next control, as everywhere else in the window; a tab character is no use in
    // a sentence to be spoken.
    edit->setTabChangesFocus(true);
    // Changes made from code block this signal, so what arrives here is the user's typing.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&events = m_events, edit, control] {
        if (events)
            events->onTextEdited(control, edit->toPlainText().toStdString());
    });
    return edit;
}

QWidget *FormBuilder::comboBox(QWidget *parent, Control control, QRect twipsRect)
{
    auto *const combo = place(new QComboBox(parent), control, twipsRect);
    combo->setEditable(false);
    QObject::connect(combo, &QComboBox::activated, combo, [&events = m_events, control](int index) {
        if (events)
            events->onIndexChosen(control, index);
    });
    return combo;
}

QWidget *FormBuilder::listBox(QWidget *parent, Control control, QRect twipsRect)
{
    auto *const list = place(new QListWidget(parent), control, twipsRect);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [&events = m_events, control](int row) {
        if (events && row >= 0)
            events->onIndexChosen(control, row);
    });
    QObject::connect(
        list, &QListWidget::itemDoubleClicked, list, [&events = m_events, list, control](QListWidgetItem *item) {
            if (events)
                events->onDoubleClicked(control, list->row(item));
        });
    return list;
}

} // namespace ombrel::linux_platform
