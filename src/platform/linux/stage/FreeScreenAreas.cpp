/*
 * Works out, for each screen, the part that panels leave free, in Qt's logical coordinates. For a
 * single screen, or screens of separate X displays, Qt's own available geometry is used as it
 * stands. For several screens of one X display, the root window's properties are read through xcb
 * instead. The per-desktop work areas listed there come first, each screen taking its largest
 * overlap with them; without them, the reserved edges of each listed client window are cut off the
 * screens. Both ways work in the window system's pixels, and each result is scaled back through
 * its own screen's ratio.
 */
#include "platform/linux/stage/FreeScreenAreas.h"

#include "platform/linux/base/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace ombrel::linux_platform {

namespace {

// Xcb replies are allocated with malloc, so the owning pointer releases them with free.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Reads properties of the first root screen the connection's setup lists; each read waits for the
// X server's reply.
class RootProperties
{
public:
    explicit RootProperties(xcb_connection_t *connection)
        : m_connection(connection)
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data)
    {
    }

    QSize size() const { return QSize(m_root->width_in_pixels, m_root->height_in_pixels); }

    // A property of 32-bit values, empty when it is missing or of another kind.
    std::vector<uint32_t> values(xcb_window_t window, const std::string &name, xcb_atom_t type) const
    {
        // The length asked for is in 32-bit units, so at most 4096 values are read; a failed
        // request gives a null reply and so an empty result.
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, false, window, x11Atom(name), type, 0, 4096), nullptr));
        if (!reply || reply->format != 32 || reply->type != type)
            return {};
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        // The value length is counted in bytes, hence the division by four.
        return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }

    std::vector<uint32_t> values(const std::string &name, xcb_atom_t type) const
    {
        return values(m_root->root, name, type);
    }

private:
    xcb_connection_t *const m_connection;
    const xcb_screen_t *const m_root;
};

// The free areas the desktop lists for the current desktop; empty when it lists none.
std::vector<QRect> listedAreas(const RootProperties &root)
{
    const std::vector<uint32_t> desktop = root.values("_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    // Without a current desktop number, desktop 0's areas are read.
    const std::vector<uint32_t> values
        = root.values("_GTK_WORKAREAS_D" + std::to_string(desktop.empty() ? 0 : desktop.front()), XCB_ATOM_CARDINAL);
    std::vector<QRect> listed;
    // Values come in groups of x, y, width and height; a trailing incomplete group is ignored.
    for (std::size_t i = 0; i + 3 < values.size(); i += 4)
        listed.emplace_back(int(values[i]), int(values[i + 1]), int(values[i + 2]), int(values[i + 3]));
    return listed;
}

// What the windows that the window manager lists reserve; nothing without a window manager.
std::vector<ReservedEdges> reservedEdges(const RootProperties &root)
{
    std::vector<ReservedEdges> panels;
    const QSize size = root.size();
    for (const uint32_t window : root.values("_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        std::vector<uint32_t> strut = root.values(window, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL);
        if (strut.size() < 12) {
            // The older form reserves each edge along all of its length.
            strut = root.values(window, "_NET_WM_STRUT", XCB_ATOM_CARDINAL);
            if (strut.size() < 4)
                continue;
            const auto lastX = uint32_t(size.width() - 1);
            const auto lastY = uint32_t(size.height() - 1);
            strut.resize(4);
            // The four widths are followed by starts of 0 and ends at the last row for the left
            // and right edges and at the last column for the top and bottom, so each edge spans
            // the whole desktop; a 1920x1080 desktop gives ends of 1079 and 1919.
            strut.insert(strut.end(), { 0, lastY, 0, lastY, 0, lastX, 0, lastX });
        }
        const auto at = [&strut](std::size_t i) { return int(strut[i]); };
        panels.push_back({ at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11) });
    }
    return panels;
}

// Qt keeps a screen's corner in the window system's pixels and scales only its size.
QRect nativeGeometry(const QScreen &screen)
{
    const QRect geometry = screen.geometry();
    return QRect(geometry.topLeft(), (QSizeF(geometry.size()) * screen.devicePixelRatio()).toSize());
}

// Undoes nativeGeometry by dividing the offset from the screen's corner and the size by its ratio:
// at ratio 2 and corner 1920,0, native 1920,60 2560x1380 becomes 1920,30 1280x690.
QRect fromNative(const QRect &native, const QScreen &screen)
{
    const qreal ratio = screen.devicePixelRatio();
    const QPointF origin = screen.geometry().topLeft();
    return QRectF(origin + (QPointF(native.topLeft()) - origin) / ratio, QSizeF(native.size()) / ratio).toRect();
}

} // namespace

std::vector<ScreenArea> freeScreenAreas()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    std::vector<ScreenArea> areas;
    for (const QScreen *screen : screens)
        areas.push_back({ screen->geometry(), screen->availableGeometry() });
    xcb_connection_t *const connection = x11Connection();
    // One screen, or screens of separate X displays (each with its own work area, which Qt reads).
    if (areas.size() < 2 || !connection || screens.front()->virtualSiblings().size() != screens.size())
        return areas;
    const RootProperties root(connection);
    std::vector<QRect> native;
    for (const QScreen *screen : screens)
        native.push_back(nativeGeometry(*screen));
    const std::vector<QRect> listed = listedAreas(root);
    std::vector<QRect> free;
    // Listed work areas take precedence over struts; when neither source gives anything, free
    // stays empty and every screen keeps Qt's available geometry.
    if (!listed.empty())
        free = matchListedAreas(native, listed);
    else if (const std::vector<ReservedEdges> panels = reservedEdges(root); !panels.empty())
        free = lessReservedEdges(native, root.size(), panels);
    // free holds one rectangle per screen in the order of screens, so index i maps back through
    // that screen's own ratio.
    for (std::size_t i = 0; i < free.size(); ++i)
        areas[i].available = fromNative(free[i], *screens[int(i)]);
    return areas;
}

// Each screen gets its largest intersection with any listed area, the first one when sizes are
// equal; a screen that no area touches keeps its whole rectangle. Screen 1920,0 1920x1080 with
// listed area 0,32 3840x1048 gives 1920,32 1920x1048.
std::vector<QRect> matchListedAreas(const std::vector<QRect> &screens, const std::vector<QRect> &listed)
{
    std::vector<QRect> free;
    for (const QRect &screen : screens) {
        QRect best = screen;
        qint64 bestShare = 0;
        for (const QRect &area : listed) {
            const QRect share = area & screen;
            if (!share.isEmpty() && qint64(share.width()) * share.height() > bestShare) {
                best = share;
                bestShare = qint64(share.width()) * share.height();
            }
        }
        free.push_back(best);
    }
    return free;
}

// Each panel's four edges become rectangles on the desktop, and any screen one touches is trimmed
// past it; a zero width makes an empty rectangle that touches nothing. A bottom of 40 from x 0 to
// 1919 on a 1080-high desktop is 0,1040 1920x40, which trims a 0,0 1920x1080 screen's bottom to
// 1039.
std::vector<QRect> lessReservedEdges(
    std::vector<QRect> screens, QSize desktop, const std::vector<ReservedEdges> &panels)
{
    for (const ReservedEdges &panel : panels) {
        const QRect left(0, panel.leftStart, panel.left, panel.leftEnd - panel.leftStart + 1);
        const QRect right(
            desktop.width() - panel.right, panel.rightStart, panel.right, panel.rightEnd - panel.rightStart + 1);
        const QRect top(panel.topStart, 0, panel.topEnd - panel.topStart + 1, panel.top);
        const QRect bottom(
            panel.bottomStart, desktop.height() - panel.bottom, panel.bottomEnd - panel.bottomStart + 1, panel.bottom);
        for (QRect &screen : screens) {
            if (left.intersects(screen))
                screen.setLeft(std::max(screen.left(), left.right() + 1));
            if (right.intersects(screen))
                screen.setRight(std::min(screen.right(), right.left() - 1));
            if (top.intersects(screen))
                screen.setTop(std::max(screen.top(), top.bottom() + 1));
            if (bottom.intersects(screen))
                screen.setBottom(std::min(screen.bottom(), bottom.top() - 1));
        }
    }
    return screens;
}

} // namespace ombrel::linux_platform
