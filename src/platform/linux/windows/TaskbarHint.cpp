/*
 * Appends the skip-taskbar and skip-pager states to a window's _NET_WM_STATE property, and does
 * nothing when Qt has no X11 connection. It interns both atoms, reads the states already set, and
 * appends only the ones not yet present. A repeated call, or Qt's own additions, therefore never
 * list a state twice.
 */
#include "platform/linux/windows/TaskbarHint.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace ombrel::linux_platform {

namespace {

// Returns XCB_ATOM_NONE when the server gives no reply; the reply is freed either way, since
// freeing null does nothing.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
    std::free(reply);
    return found;
}

} // namespace

void keepOffTaskbar(QWidget *window)
{
    auto *const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *const connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> wanted
        = { atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"), atom(connection, "_NET_WM_STATE_SKIP_PAGER") };
    // Qt adds its own states to the ones already there when it maps the window; keep each of ours once.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    // Only a 32-bit property holds atoms; the read asked for at most 1024 four-byte units.
    if (reply && reply->format == 32) {
        const auto *present = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(xcb_atom_t);
        std::erase_if(
            wanted, [&](xcb_atom_t atom) { return std::find(present, present + count, atom) != present + count; });
    }
    std::free(reply);
    // Nothing is sent when both states are already set or _NET_WM_STATE could not be interned.
    if (wanted.empty() || state == xcb_atom_t { XCB_ATOM_NONE })
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
        static_cast<std::uint32_t>(wanted.size()), wanted.data());
    xcb_flush(connection);
}

} // namespace ombrel::linux_platform
