#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace ombrel::linux_platform
