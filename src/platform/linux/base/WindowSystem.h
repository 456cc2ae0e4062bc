#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

class QWindow;
struct xcb_connection_t;

namespace ombrel::linux_platform {

// Which of Qt's window-system plugins to try, in order, for a session with or without an X display and a
// Wayland display. The user's own choice comes first; the last resort is always the offscreen plugin, so
// the program never ends for want of a display.
QByteArray windowSystemsFor(const QByteArray &requested, bool x11, bool wayland);

// Sets QT_QPA_PLATFORM from this session's environment and keeps Qt's start-up noise off the terminal.
// Call before the application object exists.
void chooseWindowSystem();

// Messages that Qt prints on every start where a capability is missing (no window masks offscreen, no
// notification area on X), which tell the user nothing they could act on.
bool isStartupNoise(const QString &category, const QString &message);

// A native Wayland client: the compositor, not the program, places its windows.
bool onNativeWayland();

// The connection to the X server when the program is an X client, else none.
xcb_connection_t *x11Connection();

// An X client of the X server that a Wayland compositor runs for its X clients.
bool onXWayland();

// Asks the window manager to leave this window, not yet shown, out of task lists and pagers. X11 only: a
// Wayland client has no say in it.
void keepOutOfTaskLists(QWindow &window);

// The X server's atom of this name, made when missing; none without an X server.
uint32_t x11Atom(const std::string &name);

} // namespace ombrel::linux_platform
