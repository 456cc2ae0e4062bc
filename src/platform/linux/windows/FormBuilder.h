#pragma once

#include "platform/Controls.h"
#include "platform/OptionsWindow.h"
#include "platform/linux/windows/Twips.h"

#include <QString>
#include <QWidget>

#include <array>

class QAbstractButton;
class QLabel;

namespace ombrel::linux_platform {

// Every control of the options window, by its place in Control; null for none.
using ControlWidgets = std::array<QWidget *, kControlCount>;

// Places the controls of the options window at their twips positions, gives each its object name,
// and reports what the user does with it to the window's event handler.
class FormBuilder final
{
public:
    FormBuilder(const Twips &twips, ControlWidgets &controls, WindowEvents *const &events);

    // A frame: a group box, or a plain area when it has no border.
    QWidget *frame(QWidget *parent, const char *name, const QString &caption, QRect twipsRect, bool border = true);
    QAbstractButton *checkBox(QWidget *parent, Control control, const QString &caption, QRect twipsRect);
    QAbstractButton *toggleButton(QWidget *parent, Control control, const QString &caption, QRect twipsRect);
    QAbstractButton *optionButton(QWidget *parent, Control control, const QString &caption, QRect twipsRect);
    QAbstractButton *button(QWidget *parent, Control control, const QString &caption, QRect twipsRect);
    QLabel *label(QWidget *parent, const char *name, const QString &caption, QRect twipsRect);
    QLabel *label(QWidget *parent, Control control, const QString &caption, QRect twipsRect);
    QLabel *picture(QWidget *parent, Control control, const QString &fileName, QRect twipsRect);
    QWidget *lineEdit(QWidget *parent, Control control, const QString &text, QRect twipsRect);
    QWidget *multiLineEdit(QWidget *parent, Control control, const QString &text, QRect twipsRect);
    QWidget *comboBox(QWidget *parent, Control control, QRect twipsRect);
    QWidget *listBox(QWidget *parent, Control control, QRect twipsRect);

private:
    template<typename W> W *place(W *widget, Control control, QRect twipsRect);
    void setGeometry(QWidget *widget, QRect twipsRect) const;

    const Twips &m_twips;
    ControlWidgets &m_controls;
    // The window's handler, set after the window is built and read at each event; the lambdas hold a
    // reference to it, never to this builder, which is gone once the window is built.
    WindowEvents *const &m_events;
};

} // namespace ombrel::linux_platform
