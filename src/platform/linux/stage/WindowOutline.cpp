#include "platform/linux/stage/WindowOutline.h"

#include "platform/linux/base/WindowSystem.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <iterator>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace ombrel::linux_platform {

namespace {

// When the pictures have stopped this long, the last one is drawn again, announced this far ahead: soon,
// then twice more for a compositor slow to take the change (a busy one takes a picture before a change
// that reached it at the same moment). The pause comes first since a change that reaches the compositor
// together with the previous picture is spent on it.
constexpr int kPauseMs = 250;
constexpr int kLeadMs[] = { 250, 1000, 4000 };

// Nothing clickable at all would be taken for the whole window, by Wayland and by GNOME's XWayland alike:
// a corner pixel takes the clicks instead.
QRegion someClickable(const QRegion &clickable)
{
    return clickable.isEmpty() ? QRegion(0, 0, 1, 1) : clickable;
}

bool hasShapes(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present;
}

void setShape(xcb_connection_t *connection, const QWindow &window, xcb_shape_kind_t kind, const QRegion &region)
{
    const qreal ratio = window.devicePixelRatio();
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect &rect : region) {
        const int left = int(std::floor(rect.x() * ratio));
        const int top = int(std::floor(rect.y() * ratio));
        rectangles.push_back({ static_cast<int16_t>(left), static_cast<int16_t>(top),
            static_cast<uint16_t>(int(std::ceil((rect.right() + 1) * ratio)) - left),
            static_cast<uint16_t>(int(std::ceil((rect.bottom() + 1) * ratio)) - top) });
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED,
        static_cast<xcb_window_t>(window.winId()), 0, 0, static_cast<uint32_t>(rectangles.size()), rectangles.data());
}

} // namespace

WindowOutline::WindowOutline(QWidget &window)
    : QObject(&window)
    , m_window(window)
    , m_announcing(onXWayland())
{
    m_settle.setSingleShot(true);
    m_paintLater.setSingleShot(true);
    // Not a moment early: the lead is measured against it.
    m_paintLater.setTimerType(Qt::PreciseTimer);
    connect(&m_settle, &QTimer::timeout, this, &WindowOutline::settle);
    connect(&m_paintLater, &QTimer::timeout, this, [this] { m_window.update(); });
    window.installEventFilter(this);
}

void WindowOutline::show(const QRegion &shown, const QRegion &clickable)
{
    m_shown = shown;
    m_clickable = clickable;
    apply();
    m_window.update();
}

void WindowOutline::apply()
{
    if (!m_window.windowHandle() || !m_window.windowHandle()->handle())
        return;
    if (x11Connection()) {
        applyOnX11();
        return;
    }
    if (!onNativeWayland())
        return;
    // A region the window already holds is not sent again, although a surface made anew for a new show
    // has lost it.
    QWindow &window = *m_window.windowHandle();
    const QRegion input = someClickable(m_clickable);
    if (window.mask() == input)
        window.setMask(QRegion());
    window.setMask(input);
}

void WindowOutline::applyOnX11()
{
    xcb_connection_t *const connection = x11Connection();
    const QWindow *const window = m_window.windowHandle();
    if (!connection || !window || !window->handle() || !hasShapes(connection))
        return;
    if (!m_shownSent || m_shown != m_shownApplied) {
        setShape(connection, *window, XCB_SHAPE_SK_BOUNDING, m_shown);
        m_shownApplied = m_shown;
        m_shownSent = true;
    }
    QRegion clickable = someClickable(m_clickable);
    if (m_announcing) {
        m_parity = !m_parity;
        if (m_parity)
            clickable ^= QRegion(1, 0, 1, 1);
        m_announced = true;
        m_sinceAnnounced.start();
    }
    setShape(connection, *window, XCB_SHAPE_SK_INPUT, clickable);
    xcb_flush(connection);
}

void WindowOutline::settle()
{
    applyOnX11();
    m_paintLater.start(kLeadMs[m_round]);
}

bool WindowOutline::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Show) {
        // The window exists but is not on the screen yet: its outline is there from the first moment.
        apply();
        if (onNativeWayland() && m_window.windowHandle())
            m_window.windowHandle()->installEventFilter(this);
    } else if (watched == &m_window && event->type() == QEvent::Paint && m_announcing) {
        const bool announced = m_announced && m_sinceAnnounced.elapsed() >= kLeadMs[m_round];
        m_announced = false;
        if (!announced) {
            m_round = 0;
            m_settle.start(kPauseMs);
        } else if (m_round + 1 < std::size(kLeadMs)) {
            ++m_round;
            m_settle.start(kPauseMs);
        }
    } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose
        && m_window.windowHandle()->isExposed()) {
        // A Wayland window shown anew is a new surface, which has no input region until given one again.
        apply();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ombrel::linux_platform
