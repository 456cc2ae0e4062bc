/*
 * Shows the character as a layer-shell surface on a Wayland connection of its own, drawn from
 * shared-memory buffers. open binds the globals through the registry, starts a never-drawn
 * measuring surface whose configures tell the free area, and then hands the socket to a
 * QSocketNotifier so that dispatch runs every callback on Qt's event loop. show makes the surface
 * and commits the picture only after the compositor's first configure. setGeometry sends size and
 * margins, but only one change is in flight at a time, followed by a sync callback, so m_applied
 * always names the place that pointer positions refer to. The pointer callbacks pass presses,
 * moves and releases on, and remember the origin when a grab begins.
 */
#include "platform/linux/stage/LayerSurface.h"

#include <QLoggingCategory>

#include <cmath>
#include <cstring>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client.h>

namespace ombrel::linux_platform {

namespace {

Q_LOGGING_CATEGORY(lcLayer, "ombrel.layer")

constexpr uint32_t kCompositorVersion = 4;
constexpr uint32_t kShellVersion = 4;
// Pointer frames and the axis events that come with them from version 5 on are not looked at.
constexpr uint32_t kSeatVersion = 5;

// Asks for the lower of the offered and wanted versions, so an older compositor is bound at what
// it has and a newer one sends none of the events its later versions added.
template<typename T>
T *bind(wl_registry *registry, uint32_t name, const wl_interface *interface, uint32_t offered, uint32_t wanted)
{
    return static_cast<T *>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// Any other button, such as a side button, gives NoButton, which pointerButton drops.
Qt::MouseButton buttonOf(uint32_t button)
{
    switch (button) {
    case BTN_LEFT:
        return Qt::LeftButton;
    case BTN_RIGHT:
        return Qt::RightButton;
    case BTN_MIDDLE:
        return Qt::MiddleButton;
    default:
        return Qt::NoButton;
    }
}

} // namespace

std::unique_ptr<LayerSurface> LayerSurface::open()
{
    // A null name means the display that the environment names.
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    // new rather than make_unique, since the constructor is private; from here on the unique_ptr's
    // destructor releases whatever gets bound if a later step fails.
    std::unique_ptr<LayerSurface> surface(new LayerSurface(display));
    // Static, so its address stays valid for as long as the registry lives.
    static const wl_registry_listener registryListener = { &LayerSurface::global, &LayerSurface::globalRemove };
    surface->m_registry = wl_display_get_registry(display);
    wl_registry_add_listener(surface->m_registry, &registryListener, surface.get());
    // Twice: the seat's capabilities come after it is bound.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0)
        return nullptr;
    // Without these three nothing can be drawn; a missing seat is allowed, and the surface then
    // simply gets no pointer.
    if (!surface->m_compositor || !surface->m_shm || !surface->m_shell)
        return nullptr;
    surface->measureFreeArea();
    // The free part is known before the window is sized.
    if (wl_display_roundtrip(display) < 0)
        return nullptr;
    // Until here only the roundtrips dispatched events; from now on they are read whenever the
    // socket becomes readable.
    surface->m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
    connect(surface->m_notifier.get(), &QSocketNotifier::activated, surface.get(), &LayerSurface::dispatch);
    return surface;
}

LayerSurface::LayerSurface(wl_display *display)
    : m_display(display)
{
}

// The notifier goes first so that no dispatch runs during teardown; hide releases the shown
// surface and its pending sync, and the display is disconnected last because every proxy belongs
// to it.
LayerSurface::~LayerSurface()
{
    m_notifier.reset();
    hide();
    if (m_measure)
        zwlr_layer_surface_v1_destroy(m_measure);
    if (m_measureSurface)
        wl_surface_destroy(m_measureSurface);
    for (const auto &buffer : m_buffers)
        dropBuffer(*buffer);
    if (m_pointer)
        wl_pointer_destroy(m_pointer);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_shell)
        zwlr_layer_shell_v1_destroy(m_shell);
    if (m_shm)
        wl_shm_destroy(m_shm);
    if (m_compositor)
        wl_compositor_destroy(m_compositor);
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void LayerSurface::global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *self = static_cast<LayerSurface *>(data);
    // Version 3 of the compositor is the first whose surfaces have set_buffer_scale, which commit
    // uses.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 3) {
        self->m_compositor = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, kCompositorVersion);
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        self->m_shm = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        self->m_shell
            = bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, kShellVersion);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat) {
        static const wl_seat_listener seatListener = { &LayerSurface::seatCapabilities, &LayerSurface::seatName };
        self->m_seat = bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
        wl_seat_add_listener(self->m_seat, &seatListener, self);
    }
}

// Removed globals are not followed; the proxies bound here stay until the destructor.
void LayerSurface::globalRemove(void *, wl_registry *, uint32_t) { }

// The pointer is taken when the seat gains one and dropped when it loses it; dropping it also
// clears m_pointerInside, so a new pointer starts from its own enter.
void LayerSurface::seatCapabilities(void *data, wl_seat *seat, uint32_t capabilities)
{
    auto *self = static_cast<LayerSurface *>(data);
    const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (hasPointer && !self->m_pointer) {
        // Frame, axis and the later axis events get empty lambdas, so that every slot the bound
        // version can fire has a function to call.
        static const wl_pointer_listener pointerListener = {
            &LayerSurface::pointerEnter,
            &LayerSurface::pointerLeave,
            &LayerSurface::pointerMotion,
            &LayerSurface::pointerButton,
            [](void *, wl_pointer *, uint32_t, uint32_t, wl_fixed_t) {},
            [](void *, wl_pointer *) {},
            [](void *, wl_pointer *, uint32_t) {},
            [](void *, wl_pointer *, uint32_t, uint32_t) {},
            [](void *, wl_pointer *, uint32_t, int32_t) {},
            [](void *, wl_pointer *, uint32_t, int32_t) {},
        };
        self->m_pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(self->m_pointer, &pointerListener, self);
    } else if (!hasPointer && self->m_pointer) {
        wl_pointer_destroy(self->m_pointer);
        self->m_pointer = nullptr;
        self->m_pointerInside = false;
    }
}

void LayerSurface::seatName(void *, wl_seat *, const char *) { }

void LayerSurface::dispatch()
{
    // When this fails the notifier is disabled, so that a dead socket does not keep calling
    // dispatch.
    if (wl_display_dispatch(m_display) < 0) {
        // The compositor is gone or refused a request: nothing more can be shown this way.
        qCWarning(lcLayer) << "the Wayland connection failed:" << std::strerror(wl_display_get_error(m_display));
        m_notifier->setEnabled(false);
        return;
    }
    // Sends what the callbacks just asked for, such as acks and commits.
    flush();
}

void LayerSurface::flush()
{
    // A full socket is emptied by the next dispatch.
    wl_display_flush(m_display);
}

void LayerSurface::setGeometry(QPoint topLeft, QSize size)
{
    // An unchanged place returns at once. Without a layer surface the values are only remembered,
    // and create sends them.
    if (topLeft == m_topLeft && size == m_size)
        return;
    m_topLeft = topLeft;
    m_size = size;
    if (!m_layer)
        return;
    // Before the first configure nothing is mapped and no pointer event can refer to the surface,
    // so the place counts as taken at once.
    if (!m_configured) {
        sendGeometry();
        m_applied = m_sent;
    } else if (sendGeometryWhenDue()) {
        wl_surface_commit(m_surface);
        awaitGeometry();
    }
    flush();
}

// While the compositor has not yet taken the last place sent, the next waits: the pointer's positions must
// be known to be relative to one place or the other.
bool LayerSurface::sendGeometryWhenDue()
{
    // Nothing is sent while a sync is pending or nothing changed. Example: during a drag (100,100)
    // is sent, then (105,100) and (110,100) are asked for before the answer; neither goes out now,
    // and geometryTaken later sends (110,100) alone.
    if (m_geometrySync || (m_sent == m_topLeft && m_sentSize == m_size))
        return false;
    sendGeometry();
    return true;
}

void LayerSurface::awaitGeometry()
{
    // Pointer events that the compositor sends after this answer are relative to the new place.
    static const wl_callback_listener syncListener = { &LayerSurface::geometryTaken };
    // Only one sync at a time: every caller comes through sendGeometryWhenDue, which refuses while
    // m_geometrySync is set.
    m_geometrySync = wl_display_sync(m_display);
    wl_callback_add_listener(m_geometrySync, &syncListener, this);
}

void LayerSurface::sendGeometry()
{
    zwlr_layer_surface_v1_set_size(
        m_layer, static_cast<uint32_t>(m_size.width()), static_cast<uint32_t>(m_size.height()));
    // The order is top, right, bottom, left; with the anchor at top and left only the first and
    // last count, so the top-left point becomes those two margins.
    zwlr_layer_surface_v1_set_margin(m_layer, m_topLeft.y(), 0, 0, m_topLeft.x());
    m_sent = m_topLeft;
    m_sentSize = m_size;
}

void LayerSurface::show(const QImage &picture, const QRegion &clickable)
{
    m_picture = picture;
    m_clickable = clickable;
    // With a surface that is not yet configured the picture is only stored; configure commits the
    // latest one.
    if (!m_layer)
        create();
    else if (m_configured)
        commit();
    flush();
}

void LayerSurface::hide()
{
    m_picture = QImage();
    // Its answer must not mark a later surface's place as taken.
    if (m_geometrySync) {
        wl_callback_destroy(m_geometrySync);
        m_geometrySync = nullptr;
    }
    if (m_layer) {
        zwlr_layer_surface_v1_destroy(m_layer);
        m_layer = nullptr;
    }
    if (m_surface) {
        wl_surface_destroy(m_surface);
        m_surface = nullptr;
    }
    // The next show starts over from a new surface and waits for its first configure. Buffers are
    // kept for reuse.
    m_configured = false;
    m_pointerInside = false;
    m_buttonsHeld = 0;
    flush();
}

// The surface is made anew for every show: a layer surface once unmapped must start over.
void LayerSurface::create()
{
    static const zwlr_layer_surface_v1_listener layerListener = { &LayerSurface::configure, &LayerSurface::closed };
    m_surface = wl_compositor_create_surface(m_compositor);
    // Above windows but below a window shown full screen, such as a playing Video CD.
    m_layer = zwlr_layer_shell_v1_get_layer_surface(
        m_shell, m_surface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP, "ombrel-character");
    zwlr_layer_surface_v1_add_listener(m_layer, &layerListener, this);
    zwlr_layer_surface_v1_set_anchor(m_layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // Out of the way of panels, as windows are.
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer, 0);
    // Size and place go with the first commit, so the first configure already answers for them.
    sendGeometry();
    m_applied = m_sent;
    m_configured = false;
    // The first commit carries no picture; the compositor answers with a configure.
    wl_surface_commit(m_surface);
}

// Anchored to all four edges with size 0, the surface is given its size by the compositor: the
// screen less other surfaces' exclusive zones. With an exclusive zone of 0 it keeps clear of those
// zones and reserves none itself, and with an empty input region it never takes the pointer.
void LayerSurface::measureFreeArea()
{
    static const zwlr_layer_surface_v1_listener measureListener
        = { &LayerSurface::measured, &LayerSurface::measureClosed };
    m_measureSurface = wl_compositor_create_surface(m_compositor);
    m_measure = zwlr_layer_shell_v1_get_layer_surface(
        m_shell, m_measureSurface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND, "ombrel-free-area");
    zwlr_layer_surface_v1_add_listener(m_measure, &measureListener, this);
    zwlr_layer_surface_v1_set_anchor(m_measure,
        ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT
            | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(m_measure, 0, 0);
    zwlr_layer_surface_v1_set_exclusive_zone(m_measure, 0);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_measure, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    wl_region *nothing = wl_compositor_create_region(m_compositor);
    wl_surface_set_input_region(m_measureSurface, nothing);
    wl_region_destroy(nothing);
    wl_surface_commit(m_measureSurface);
}

void LayerSurface::measured(void *data, zwlr_layer_surface_v1 *layer, uint32_t serial, uint32_t width, uint32_t height)
{
    auto *self = static_cast<LayerSurface *>(data);
    // Every configure is acked, even when the size is unchanged. Example: on a 1920×1080 screen a
    // panel 32 high appears, 1920×1048 arrives, and the callback runs once.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    const QSize free(static_cast<int>(width), static_cast<int>(height));
    if (free == self->m_freeArea)
        return;
    self->m_freeArea = free;
    if (self->onFreeAreaChanged)
        self->onFreeAreaChanged();
}

void LayerSurface::measureClosed(void *data, zwlr_layer_surface_v1 *)
{
    // Its screen was taken away: measured again on the one the compositor chooses now.
    auto *self = static_cast<LayerSurface *>(data);
    zwlr_layer_surface_v1_destroy(self->m_measure);
    wl_surface_destroy(self->m_measureSurface);
    // The new pair is committed here, and its configure arrives through dispatch just as the first
    // one did.
    self->measureFreeArea();
}

void LayerSurface::configure(void *data, zwlr_layer_surface_v1 *layer, uint32_t serial, uint32_t, uint32_t)
{
    auto *self = static_cast<LayerSurface *>(data);
    // The suggested width and height are not used: the size is always the one sent. Only the first
    // configure commits; later ones are only acked.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    if (!self->m_configured) {
        self->m_configured = true;
        self->commit();
    }
}

void LayerSurface::closed(void *data, zwlr_layer_surface_v1 *)
{
    // Its screen was taken away: shown again on the one the compositor chooses now.
    auto *self = static_cast<LayerSurface *>(data);
    // Copied before hide clears it; m_clickable survives hide, so show gets the same region back.
    const QImage picture = self->m_picture;
    self->hide();
    if (!picture.isNull())
        self->show(picture, self->m_clickable);
}

// The picture and the input region, with the place last asked for.
void LayerSurface::commit()
{
    // Nothing is done after hide or with no picture.
    if (!m_surface || m_picture.isNull())
        return;
    // Buffer scale is an integer, so the ratio is rounded up and is never below 1: 1.25 and 1.5
    // both give 2.
    const int scale = std::max(1, int(std::ceil(m_picture.devicePixelRatio())));
    const QSize pixels = m_picture.size();
    // A buffer the compositor no longer reads, of this size; with no shared memory to be had the
    // frame is skipped.
    Buffer *buffer = freeBuffer(pixels);
    if (!buffer)
        return;
    // ARGB8888 in wl_shm is premultiplied and little-endian, which QImage's premultiplied ARGB32
    // matches on little-endian machines.
    const QImage source = m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Rows are copied one at a time into the buffer's tightly packed rows of width × 4 bytes.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(
            buffer->data + qsizetype(y) * pixels.width() * 4, source.constScanLine(y), size_t(pixels.width()) * 4);
    // Stays busy until the compositor releases it, so the next frame writes into another buffer.
    buffer->busy = true;

    // Surface coordinates; an empty clickable region lets every click through to what lies below.
    wl_region *input = wl_compositor_create_region(m_compositor);
    for (const QRect &rect : m_clickable)
        wl_region_add(input, rect.x(), rect.y(), rect.width(), rect.height());
    wl_surface_set_input_region(m_surface, input);
    wl_region_destroy(input);

    // A place that is due goes with this commit, so the new picture and the new place arrive
    // together.
    const bool moved = sendGeometryWhenDue();
    wl_surface_set_buffer_scale(m_surface, scale);
    wl_surface_attach(m_surface, buffer->buffer, 0, 0);
    // INT32_MAX covers the whole surface whatever its size.
    wl_surface_damage(m_surface, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(m_surface);
    // The sync is sent after the commit, so its answer comes only once the compositor has handled
    // the commit.
    if (moved)
        awaitGeometry();
}

void LayerSurface::geometryTaken(void *data, wl_callback *callback, uint32_t)
{
    auto *self = static_cast<LayerSurface *>(data);
    wl_callback_destroy(callback);
    self->m_geometrySync = nullptr;
    // From here on, outside a grab, pointer positions are relative to the place that was sent.
    self->m_applied = self->m_sent;
    // Asked for meanwhile, while a drag goes on.
    if (self->m_configured && self->sendGeometryWhenDue()) {
        wl_surface_commit(self->m_surface);
        self->awaitGeometry();
        self->flush();
    }
}

// Reuses an idle buffer of the same size; otherwise idle buffers of other sizes are destroyed and
// a new one is made. Example: 128×160 pixels gives a stride of 512 and 81920 bytes.
LayerSurface::Buffer *LayerSurface::freeBuffer(QSize pixels)
{
    for (const auto &buffer : m_buffers) {
        if (!buffer->busy && buffer->pixels == pixels)
            return buffer.get();
    }
    // Buffers of another size are no longer of use once the compositor has let go of them.
    std::erase_if(m_buffers, [&](const std::unique_ptr<Buffer> &buffer) {
        if (buffer->busy || buffer->pixels == pixels)
            return false;
        dropBuffer(*buffer);
        return true;
    });
    const int stride = pixels.width() * 4;
    const qsizetype bytes = qsizetype(stride) * pixels.height();
    // An anonymous file to share with the compositor; MFD_CLOEXEC keeps it out of child processes.
    const int fd = memfd_create("ombrel-character", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    void *data = MAP_FAILED;
    if (ftruncate(fd, bytes) == 0)
        data = mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool *pool = wl_shm_create_pool(m_shm, fd, int32_t(bytes));
    auto buffer = std::make_unique<Buffer>();
    buffer->buffer
        = wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride, WL_SHM_FORMAT_ARGB8888);
    // Pool and descriptor can go once the buffer exists: the compositor has its own descriptor,
    // and the mapping stays valid after close.
    wl_shm_pool_destroy(pool);
    close(fd);
    buffer->data = static_cast<uchar *>(data);
    buffer->bytes = bytes;
    buffer->pixels = pixels;
    static const wl_buffer_listener bufferListener = { &LayerSurface::released };
    // The listener's data is the Buffer itself, whose address the unique_ptr keeps stable while
    // the vector grows.
    wl_buffer_add_listener(buffer->buffer, &bufferListener, buffer.get());
    m_buffers.push_back(std::move(buffer));
    return m_buffers.back().get();
}

void LayerSurface::released(void *data, wl_buffer *)
{
    static_cast<Buffer *>(data)->busy = false;
}

// Leaves the entry in m_buffers; callers remove it or discard the whole vector.
void LayerSurface::dropBuffer(Buffer &buffer)
{
    wl_buffer_destroy(buffer.buffer);
    munmap(buffer.data, size_t(buffer.bytes));
}

void LayerSurface::pointerEnter(void *data, wl_pointer *, uint32_t, wl_surface *surface, int32_t x, int32_t y)
{
    auto *self = static_cast<LayerSurface *>(data);
    // A surface destroyed meanwhile arrives as null, and an enter on any other surface counts as
    // outside.
    self->m_pointerInside = surface && surface == self->m_surface;
    self->m_pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void LayerSurface::pointerLeave(void *data, wl_pointer *, uint32_t, wl_surface *)
{
    auto *self = static_cast<LayerSurface *>(data);
    self->m_pointerInside = false;
    // A release that happens elsewhere is never reported here, so held buttons are forgotten and
    // pointerOrigin falls back to m_applied.
    self->m_buttonsHeld = 0;
}

void LayerSurface::pointerMotion(void *data, wl_pointer *, uint32_t, int32_t x, int32_t y)
{
    auto *self = static_cast<LayerSurface *>(data);
    if (!self->m_pointerInside)
        return;
    self->m_pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
    if (self->onMove)
        self->onMove(self->m_pointerAt);
}

void LayerSurface::pointerButton(void *data, wl_pointer *, uint32_t, uint32_t, uint32_t button, uint32_t state)
{
    auto *self = static_cast<LayerSurface *>(data);
    const Qt::MouseButton which = buttonOf(button);
    if (!self->m_pointerInside || which == Qt::NoButton)
        return;
    const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // Only the first press of a grab records the origin. Example: left goes down with m_applied at
    // (50,80), and the origin is (50,80); the surface is dragged to (90,80), and right goes down
    // and up, but the origin stays (50,80) until left is released.
    if (pressed && self->m_buttonsHeld++ == 0)
        self->m_grabOrigin = self->m_applied;
    // The handler runs before the count drops, so a release handler still sees the grab's origin
    // in pointerOrigin.
    const auto &handler = pressed ? self->onPress : self->onRelease;
    if (handler)
        handler(which, self->m_pointerAt);
    // Never below zero, for a release whose press came before the pointer entered.
    if (!pressed && self->m_buttonsHeld > 0)
        --self->m_buttonsHeld;
}

} // namespace ombrel::linux_platform
