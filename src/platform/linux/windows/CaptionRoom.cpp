#include "platform/linux/windows/CaptionRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace ombrel::linux_platform {

namespace {

// A frame's title, with the blank the style leaves on either side of it.
constexpr int kTitleMargin = 16;
// A button's caption, with the blank and the frame around it.
constexpr int kButtonMargin = 10;

} // namespace

double wideningForCaptions(const QWidget &form)
{
    double factor = 1.0;
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        int wanted = 0;
        bool growsToRoom = false;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            wanted = label->sizeHint().width();
            growsToRoom = true;
        } else if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)) {
            wanted = widget->sizeHint().width();
            growsToRoom = true;
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            // The text alone: a style's least button width is not the caption's.
            wanted = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')))
                + kButtonMargin;
        } else if (const auto *box = qobject_cast<const QGroupBox *>(widget); box && !box->title().isEmpty()) {
            wanted = box->fontMetrics().horizontalAdvance(box->title()) + kTitleMargin;
        } else {
            continue;
        }
        if (wanted <= widget->width())
            continue;
        const QWidget *parent = widget->parentWidget();
        const int room = growsToRoom && parent ? parent->width() - widget->x() - 2 : widget->width();
        factor = std::max(factor, static_cast<double>(wanted) / std::max(1, room));
    }
    // In steps of 5%, which also covers the pixels lost to rounding.
    return factor > 1.0 ? std::ceil(factor * 20.0 + 0.2) / 20.0 : 1.0;
}

} // namespace ombrel::linux_platform
