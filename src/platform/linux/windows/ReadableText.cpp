#include "platform/linux/windows/ReadableText.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cmath>

namespace ombrel::linux_platform {

namespace {

// Relative luminance of an sRGB colour.
double luminance(QColor colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The face each text role is drawn on.
QPalette::ColorRole backgroundOf(QPalette::ColorRole textRole)
{
    switch (textRole) {
    case QPalette::ButtonText:
        return QPalette::Button;
    case QPalette::Text:
        return QPalette::Base;
    default:
        return QPalette::Window;
    }
}

} // namespace

ReadableText::ReadableText(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
}

void ReadableText::setColour(QWidget *widget, QPalette::ColorRole textRole, QColor colour)
{
    auto *keeper = widget->findChild<ReadableText *>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new ReadableText(widget);
    keeper->m_wanted[textRole] = colour;
    keeper->apply();
}

void ReadableText::keepMarkSeen(QWidget *button)
{
    auto *keeper = button->findChild<ReadableText *>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new ReadableText(button);
    keeper->m_markSeen = true;
    keeper->apply();
}

double ReadableText::contrast(QColor first, QColor second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableText::readable(QColor colour, QColor background, QColor text, double aimed)
{
    if (contrast(colour, background) >= aimed)
        return colour;
    // Lightness moves toward the side the palette's text is on; hue and saturation stay.
    const float hue = colour.hslHueF();
    const float saturation = colour.hslSaturationF();
    const float from = colour.lightnessF();
    const float to = luminance(text) > luminance(background) ? 1.0F : 0.0F;
    // As drawn: eight bits a channel.
    const auto at = [&](float share) {
        const QColor moved = QColor::fromHslF(hue, saturation, from + (to - from) * share).toRgb();
        return QColor(moved.red(), moved.green(), moved.blue());
    };
    if (contrast(at(1.0F), background) < aimed)
        return text;
    // The smallest move that is enough.
    float low = 0.0F;
    float high = 1.0F;
    for (int step = 0; step < 16; ++step) {
        const float middle = (low + high) / 2;
        (contrast(at(middle), background) >= aimed ? high : low) = middle;
    }
    return at(high);
}

void ReadableText::apply()
{
    // The palette the widget would have without our colours: its parent's, or the application's.
    const QWidget *parent = m_widget->parentWidget();
    const QPalette around = parent ? parent->palette() : QApplication::palette(m_widget);
    const QPalette current = m_widget->palette();
    // Only the text colours become the widget's own: every other colour, its face included, keeps
    // following the parent.
    QPalette palette = current;
    palette.setResolveMask(0);
    bool changed = false;
    for (const auto &[role, wanted] : m_wanted) {
        const QColor text = around.color(role);
        QColor face = current.color(backgroundOf(role));
        // Styles shade a button's face (a gradient, a pressed look): its text must stand out from the
        // part of the face nearest to it in lightness.
        if (role == QPalette::ButtonText)
            face = luminance(text) > luminance(face) ? face.lighter(140) : face.darker(115);
        const QColor colour = readable(wanted, face, text);
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            changed = changed || current.color(group, role) != colour;
            palette.setColor(group, role, colour);
        }
    }
    if (m_markSeen) {
        // On a light scheme the outline, darker than the face, is what is seen: the inside stays as it is.
        const QColor face = around.color(QPalette::Window);
        const QColor text = around.color(QPalette::WindowText);
        const QColor inside = around.color(QPalette::Base);
        const QColor colour = luminance(text) > luminance(face) ? readable(inside, face, text, kMarkContrast) : inside;
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            changed = changed || current.color(group, QPalette::Base) != colour;
            palette.setColor(group, QPalette::Base, colour);
        }
    }
    // Setting the palette sends another change, which then finds nothing to do.
    if (changed || current.resolveMask() != palette.resolveMask())
        m_widget->setPalette(palette);
}

bool ReadableText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::PaletteChange)
        apply();
    return QObject::eventFilter(watched, event);
}

} // namespace ombrel::linux_platform
