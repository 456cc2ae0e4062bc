#include "platform/linux/base/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <xcb/xcb.h>

namespace ombrel::linux_platform {

namespace {

QtMessageHandler g_nextHandler = nullptr;

void dropStartupNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && isStartupNoise(QString::fromLatin1(context.category), message))
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, message);
}

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

QByteArray windowSystemsFor(const QByteArray &requested, bool x11, bool wayland)
{
    QByteArray plugins = requested;
    if (plugins.isEmpty()) {
        // On a Wayland session with XWayland the X plugin comes first: there the character places its own
        // window, which a native Wayland client cannot.
        if (x11)
            plugins = wayland ? "xcb;wayland" : "xcb";
        else if (wayland)
            plugins = "wayland";
    }
    if (plugins.split(';').contains("offscreen"))
        return plugins;
    return plugins.isEmpty() ? QByteArray("offscreen") : plugins + ";offscreen";
}

void chooseWindowSystem()
{
    const bool x11 = isSet("DISPLAY");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    const QByteArray requested = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", windowSystemsFor(requested, x11, wayland));
    if (requested.isEmpty() && !x11 && !wayland)
        std::fprintf(stderr, "ombrel: no display found, running without a screen (offscreen)\n");
    g_nextHandler = qInstallMessageHandler(dropStartupNoise);
}

bool isStartupNoise(const QString &category, const QString &message)
{
    struct Noise
    {
        const char *category;
        const char *start;
    };
    static constexpr Noise kNoise[] = {
        // The offscreen plugin, for every window mask, raise and size hint the character windows use.
        { "default", "This plugin does not support " },
        // Qt's notification icon looks for an X11 notification area on every platform; elsewhere it uses D-Bus.
        { "qt.core.qobject.connect",
            "QObject::connect: No such signal QPlatformNativeInterface::systemTrayWindowChanged" },
    };
    for (const Noise &noise : kNoise) {
        if (category == QLatin1String(noise.category) && message.startsWith(QLatin1String(noise.start)))
            return true;
    }
    return false;
}

bool onNativeWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

xcb_connection_t *x11Connection()
{
    // The offscreen platform answers for X11 too, without a connection.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool onXWayland()
{
    // XWayland names its screens so.
    if (!x11Connection())
        return false;
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [](const QScreen *screen) { return screen->name().startsWith(QLatin1String("XWAYLAND")); });
}

void keepOutOfTaskLists(QWindow &window)
{
    xcb_connection_t *const connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t states[] = { x11Atom("_NET_WM_STATE_SKIP_TASKBAR"), x11Atom("_NET_WM_STATE_SKIP_PAGER") };
    // Added to what Qt sets, which keeps what it finds when the window is shown.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
        x11Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
}

uint32_t x11Atom(const std::string &name)
{
    xcb_connection_t *const connection = x11Connection();
    if (!connection)
        return XCB_ATOM_NONE;
    // The program speaks to one X server, whose atoms never change: each is asked for once.
    static std::unordered_map<std::string, uint32_t> known;
    if (const auto found = known.find(name); found != known.end())
        return found->second;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    uint32_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    std::free(reply);
    if (atom != XCB_ATOM_NONE)
        known.emplace(name, atom);
    return atom;
}

} // namespace ombrel::linux_platform
