/*
 * Table-driven checks of two window-system helpers. windowSystemsFor turns a requested plugin list
 * and whether X11 and Wayland are present into the Qt platform plugin list to try. isStartupNoise
 * decides, from a log message's category and text, whether it stays off the terminal.
 */
#include "platform/linux/base/WindowSystem.h"

#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

// One session: the requested plugin list (empty when none is given), whether X and Wayland are
// available, and the semicolon-separated list expected back.
struct SessionCase
{
    const char *requested;
    bool x11;
    bool wayland;
    const char *plugins;
};

TEST(WindowSystem, PluginsForEachKindOfSession)
{
    // Every expected list ends with offscreen, and a request that already names it does not get it
    // twice.
    const SessionCase cases[] = {
        // X11 session, and Wayland with XWayland: X, where the character places its own window.
        { "", true, false, "xcb;offscreen" },
        { "", true, true, "xcb;wayland;offscreen" },
        // Wayland without X: Qt's Wayland plugin.
        { "", false, true, "wayland;offscreen" },
        // No display at all.
        { "", false, false, "offscreen" },
        // The user's own choice comes first, with the offscreen plugin behind it.
        { "wayland", true, true, "wayland;offscreen" },
        { "xcb", false, true, "xcb;offscreen" },
        { "wayland;xcb", false, true, "wayland;xcb;offscreen" },
        { "offscreen", true, true, "offscreen" },
        { "xcb;offscreen", true, false, "xcb;offscreen" },
    };
    for (const SessionCase &session : cases) {
        EXPECT_EQ(windowSystemsFor(session.requested, session.x11, session.wayland), QByteArray(session.plugins))
            << "requested \"" << session.requested << "\", X " << session.x11 << ", Wayland " << session.wayland;
    }
}

// A log message's category and text, and whether it counts as startup noise.
struct MessageCase
{
    const char *category;
    const char *message;
    bool noise;
};

// Noise needs both parts to match: the same raise() text under ombrel.shell is kept, as is a
// connect warning about any other signal.
TEST(WindowSystem, OnlyKnownStartupNoiseIsKeptOffTheTerminal)
{
    const MessageCase cases[] = {
        { "default", "This plugin does not support setting window masks", true },
        { "default", "This plugin does not support raise()", true },
        { "default", "This plugin does not support propagateSizeHints()", true },
        { "qt.core.qobject.connect",
            "QObject::connect: No such signal QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)", true },
        // Everything else still reaches the terminal.
        { "qt.core.qobject.connect", "QObject::connect: No such signal QTimer::tick()", false },
        { "default", "Cannot open the profile", false },
        { "qt.qpa.plugin", "Could not find the Qt platform plugin \"wayland\" in \"\"", false },
        { "ombrel.shell", "This plugin does not support raise()", false },
    };
    // Each message is passed as Latin-1 text, and a mismatch prints its category and text.
    for (const MessageCase &message : cases) {
        EXPECT_EQ(
            isStartupNoise(QString::fromLatin1(message.category), QString::fromLatin1(message.message)), message.noise)
            << message.category << ": " << message.message;
    }
}

} // namespace
} // namespace ombrel::linux_platform
