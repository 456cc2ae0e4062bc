#pragma once

class QWidget;

namespace ombrel::linux_platform {

// Asks the window manager to leave a window out of taskbars and pagers, where the window system lets a
// program say so (X11). Call it before the window is mapped (from its show event), when the window
// manager reads the hint.
void keepOffTaskbar(QWidget *window);

} // namespace ombrel::linux_platform
