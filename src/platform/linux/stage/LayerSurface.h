#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace ombrel::linux_platform {

// A surface of the layer shell that wlroots' compositors and KWin offer: the program places it, it stays above
// windows, out of task lists, and never takes the keyboard. Qt 6.4 lets no one reach its own Wayland
// connection, so the surface lives on a connection of its own and is drawn through shared memory.
class LayerSurface final : public QObject
{
public:
    // None where there is no Wayland compositor or it offers no layer shell.
    static std::unique_ptr<LayerSurface> open();
    ~LayerSurface() override;
    LayerSurface(const LayerSurface &) = delete;
    LayerSurface &operator=(const LayerSurface &) = delete;

    // Where the surface goes: its distance from the top-left corner of the part of the screen that panels
    // leave free, and its size.
    void setGeometry(QPoint topLeft, QSize size);
    // The place that the pointer's positions are relative to. While a button is held they stay relative to
    // where the surface stood when it went down (wlroots' compositors keep that origin for the whole grab,
    // however the surface moves meanwhile); otherwise to the place last asked for, once the compositor has
    // taken it.
    QPoint pointerOrigin() const { return m_buttonsHeld > 0 ? m_grabOrigin : m_applied; }

    // The part of the screen that panels leave free, as the compositor tells; empty until it has.
    QSize freeArea() const { return m_freeArea; }
    // The free part changed: a panel came, went or moved, or the screen changed.
    std::function<void()> onFreeAreaChanged;

    // Shows this picture (of the surface's size, at its device pixel ratio); only the clickable part takes
    // the pointer.
    void show(const QImage &picture, const QRegion &clickable);
    void hide();
    bool shown() const { return m_layer != nullptr; }

    // The pointer, in the surface's coordinates.
    std::function<void(Qt::MouseButton, QPointF)> onPress;
    std::function<void(QPointF)> onMove;
    std::function<void(Qt::MouseButton, QPointF)> onRelease;

private:
    struct Buffer
    {
        wl_buffer *buffer = nullptr;
        uchar *data = nullptr;
        qsizetype bytes = 0;
        QSize pixels;
        bool busy = false;
    };

    explicit LayerSurface(wl_display *display);
    void dispatch();
    void flush();
    void create();
    void measureFreeArea();
    void commit();
    void sendGeometry();
    bool sendGeometryWhenDue();
    void awaitGeometry();
    Buffer *freeBuffer(QSize pixels);
    void dropBuffer(Buffer &buffer);

    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version);
    static void globalRemove(void *data, wl_registry *registry, uint32_t name);
    static void seatCapabilities(void *data, wl_seat *seat, uint32_t capabilities);
    static void seatName(void *data, wl_seat *seat, const char *name);
    static void configure(void *data, zwlr_layer_surface_v1 *layer, uint32_t serial, uint32_t width, uint32_t height);
    static void closed(void *data, zwlr_layer_surface_v1 *layer);
    static void measured(void *data, zwlr_layer_surface_v1 *layer, uint32_t serial, uint32_t width, uint32_t height);
    static void measureClosed(void *data, zwlr_layer_surface_v1 *layer);
    static void released(void *data, wl_buffer *buffer);
    static void geometryTaken(void *data, wl_callback *callback, uint32_t time);
    static void pointerEnter(
        void *data, wl_pointer *pointer, uint32_t serial, wl_surface *surface, int32_t x, int32_t y);
    static void pointerLeave(void *data, wl_pointer *pointer, uint32_t serial, wl_surface *surface);
    static void pointerMotion(void *data, wl_pointer *pointer, uint32_t time, int32_t x, int32_t y);
    static void pointerButton(
        void *data, wl_pointer *pointer, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);

    wl_display *const m_display;
    wl_registry *m_registry = nullptr;
    wl_compositor *m_compositor = nullptr;
    wl_shm *m_shm = nullptr;
    zwlr_layer_shell_v1 *m_shell = nullptr;
    wl_seat *m_seat = nullptr;
    wl_pointer *m_pointer = nullptr;
    wl_surface *m_surface = nullptr;
    zwlr_layer_surface_v1 *m_layer = nullptr;
    wl_callback *m_geometrySync = nullptr;
    // Never drawn: stretched across the screen between the panels, it is told the size of the free part.
    wl_surface *m_measureSurface = nullptr;
    zwlr_layer_surface_v1 *m_measure = nullptr;
    QSize m_freeArea;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    bool m_configured = false;
    QImage m_picture;
    QRegion m_clickable;
    QPoint m_topLeft;
    QSize m_size;
    // The place sent with the last commit, and the one the compositor has taken.
    QPoint m_sent;
    QSize m_sentSize;
    QPoint m_applied;
    bool m_pointerInside = false;
    int m_buttonsHeld = 0;
    QPoint m_grabOrigin;
    QPointF m_pointerAt;
};

} // namespace ombrel::linux_platform
