#include "platform/linux/LinuxPlatform.h"
#include "shell/Ombrel.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Chooses the window system before Qt starts: X11 through XWayland on Wayland sessions, because the
// character must place its own window; the offscreen platform when there is no display at all.
void choosePlatform()
{
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    const bool x11 = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY");
    if (x11) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else if (!wayland) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::fprintf(stderr, "ombrel: no display found, running without a screen (offscreen)\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    choosePlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ombrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ombrel v1.0"));
    QApplication::setQuitOnLastWindowClosed(false);

    ombrel::linux_platform::LinuxPlatform platform;
    ombrel::Ombrel ombrel(platform.platform());
    ombrel.dispatch("start", [&] { ombrel.Start(); });
    if (ombrel.ended())
        return 0;
    return QApplication::exec();
}
