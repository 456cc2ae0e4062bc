#include "platform/linux/stage/CharacterWindow.h"

#include "platform/linux/base/WindowSystem.h"
#include "platform/linux/stage/FreeScreenAreas.h"
#include "platform/linux/stage/LayerSurface.h"
#include "platform/linux/stage/WindowOutline.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace ombrel::linux_platform {

namespace {

constexpr int kDragThreshold = 4;
// How much of a screen's height the bars of a desktop that does not tell may take.
constexpr int kUnknownBars = 40;

} // namespace

CharacterWindow::CharacterWindow(const CharacterData &character, const QString &objectName, QSize largestBalloon)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
    , m_character(character)
    , m_renderer(new FrameRenderer(this))
    , m_largestBalloon(largestBalloon)
    , m_outline(new WindowOutline(*this))
{
    setObjectName(objectName);
    setWindowTitle(character.name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (onNativeWayland() && qEnvironmentVariableIsEmpty("OMBREL_NO_LAYER_SHELL"))
        m_layer = LayerSurface::open();
    m_compositorPlaces = onNativeWayland() && !m_layer;
    if (m_layer) {
        // Qt's own window is never shown: the layer surface shows what the widget draws.
        setAttribute(Qt::WA_DontShowOnScreen);
        m_layer->onPress
            = [this](Qt::MouseButton button, QPointF at) { pressed(button, m_layer->pointerOrigin() + at.toPoint()); };
        m_layer->onMove = [this](QPointF at) { moved(m_layer->pointerOrigin() + at.toPoint()); };
        // The layer surface never has the keyboard, so the shift state is not known.
        m_layer->onRelease = [this](Qt::MouseButton button, QPointF at) {
            released(button, m_layer->pointerOrigin() + at.toPoint(), 0);
        };
        m_layer->onFreeAreaChanged = [this] {
            fitToScreen();
            place();
        };
        m_redraw.setSingleShot(true);
        m_redraw.setInterval(0);
        connect(&m_redraw, &QTimer::timeout, this, &CharacterWindow::redrawLayer);
    }
    fitToScreen();
    followScreens();
    if (x11Connection()) {
        winId();
        keepOutOfTaskLists(*windowHandle());
    }
    m_renderer->onDrawn = [this](const Frame *frame, QSize pixels, const FrameRenderer::Drawn &drawn) {
        pictureDrawn(frame, pixels, drawn);
    };
}

CharacterWindow::~CharacterWindow() = default;

void CharacterWindow::fitToScreen()
{
    QSize free;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (m_layer) {
        free = screenAreas().front().available.size();
    } else if (screen && !m_largestBalloon.isEmpty()) {
        free = screen->availableGeometry().size();
        // Qt on Wayland knows nothing of the desktop's bars, and the compositor keeps the window clear of
        // them (GNOME's top bar): room for one is left, so that the foot of the character is not pushed off.
        if (m_compositorPlaces && screen->availableGeometry() == screen->geometry())
            free.rheight() -= kUnknownBars;
    }
    const BalloonRoom room = roomForBalloon(QSize(m_character.width, m_character.height), m_largestBalloon, free);
    if (room.window == size() && room.picture == m_origin)
        return;
    m_balloonRoom = room.balloon;
    m_origin = room.picture;
    setFixedSize(room.window);
    const auto shown = m_current ? m_rendered.find(m_current) : m_rendered.end();
    if (shown != m_rendered.end())
        showPicture(*m_current, shown->second);
}

void CharacterWindow::showFrame(const Frame &frame)
{
    m_wanted = &frame;
    if (m_current == &frame)
        return;
    if (const Rendered *rendered = render(frame))
        showPicture(frame, *rendered);
}

// The picture's outline is what is seen and clicked of the window; the rest passes clicks below.
void CharacterWindow::showPicture(const Frame &frame, const Rendered &rendered)
{
    m_current = &frame;
    const QRegion outline = rendered.outline.translated(m_origin);
    m_outline->show(outline, outline);
    m_clickable = outline;
    redrawLater();
}

void CharacterWindow::setPosition(QPoint position)
{
    m_position = position;
    place();
}

void CharacterWindow::place()
{
    // Under a drag, the pointer says where the window goes.
    if (m_compositorPlaces || m_dragging)
        return;
    moveWindow(placeOnScreens(m_position, size(), QSize(), screenAreas()).window);
}

QPoint CharacterWindow::windowAt() const
{
    return m_layer ? m_layerAt : pos();
}

void CharacterWindow::moveWindow(QPoint to)
{
    if (!m_layer) {
        move(to);
        return;
    }
    m_layerAt = to;
    m_layer->setGeometry(to, size());
    if (onMoved)
        onMoved();
}

// A layer surface's place is counted from the corner of the part of its screen that panels leave free, which
// the compositor tells (Qt counts panels of other programs as part of the free area on Wayland).
std::vector<ScreenArea> CharacterWindow::screenAreas() const
{
    if (!m_layer)
        return freeScreenAreas();
    QSize free = m_layer->freeArea();
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (free.isEmpty() && screen)
        free = screen->availableGeometry().size();
    const QRect area(QPoint(0, 0), free);
    return { ScreenArea { area, area } };
}

// Panels that start, stop or move, and screens that come and go, change where the window may stand and,
// on Wayland, how tall it may be.
void CharacterWindow::followScreens()
{
    const auto follow = [this] {
        fitToScreen();
        place();
    };
    const auto watch = [this, follow](QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, follow);
        connect(screen, &QScreen::geometryChanged, this, follow);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [watch, follow](QScreen *screen) {
        watch(screen);
        follow();
    });
    // Queued: the screen is still listed while it is being taken away.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, follow, Qt::QueuedConnection);
}

// Drawn at the screen's own pixel density, so the character stays crisp on HiDPI screens; moved to a screen of
// another density, it is drawn afresh.
QSize CharacterWindow::pixelSize()
{
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
    if (ratio != m_renderedRatio) {
        dropRendered();
        m_renderedRatio = ratio;
    }
    return { int(std::ceil(m_character.width * ratio)), int(std::ceil(m_character.height * ratio)) };
}

// The frame's picture if it is drawn; otherwise it is asked for, and comes to pictureDrawn.
const CharacterWindow::Rendered *CharacterWindow::render(const Frame &frame)
{
    const QSize pixels = pixelSize();
    const auto found = m_rendered.find(&frame);
    if (found != m_rendered.end()) {
        m_recent.splice(m_recent.begin(), m_recent, found->second.recent);
        return &found->second;
    }
    m_renderer->request(frame, pixels, QSize(m_character.width, m_character.height));
    return nullptr;
}

void CharacterWindow::pictureDrawn(const Frame *frame, QSize pixels, const FrameRenderer::Drawn &drawn)
{
    if (pixels != pixelSize()) {
        // Moved to a screen of another density meanwhile.
        if (frame == m_wanted)
            m_renderer->request(*frame, pixelSize(), QSize(m_character.width, m_character.height));
        return;
    }
    if (m_rendered.count(frame))
        return;
    const qsizetype bytes = qsizetype(pixels.width()) * pixels.height() * 4
        + qsizetype(drawn.outline.rectCount()) * qsizetype(sizeof(QRect));
    // Room for the new picture. The one shown stays until the new one takes its place; a picture no longer
    // wanted is kept only where it fits beside it.
    const Frame *const shown = frame == m_wanted ? nullptr : m_current;
    while (m_drawnBytes + bytes > kDrawnBudgetBytes) {
        auto oldest = m_recent.end();
        for (auto it = m_recent.begin(); it != m_recent.end(); ++it) {
            if (*it != shown)
                oldest = it;
        }
        if (oldest == m_recent.end())
            break;
        const auto dropped = m_rendered.find(*oldest);
        m_drawnBytes -= dropped->second.bytes;
        m_rendered.erase(dropped);
        m_recent.erase(oldest);
    }
    if (frame != m_wanted && m_drawnBytes + bytes > kDrawnBudgetBytes)
        return;
    Rendered rendered;
    rendered.picture = drawn.picture;
    rendered.outline = drawn.outline;
    rendered.bytes = bytes;
    m_recent.push_front(frame);
    rendered.recent = m_recent.begin();
    m_drawnBytes += bytes;
    const Rendered &added = m_rendered.emplace(frame, std::move(rendered)).first->second;
    if (frame == m_wanted) {
        showPicture(*frame, added);
        if (onPictureShown)
            onPictureShown();
    } else if (frame == m_current) {
        // Drawn again for a screen of another density.
        update();
        redrawLater();
    }
}

void CharacterWindow::dropRendered()
{
    m_rendered.clear();
    m_recent.clear();
    m_drawnBytes = 0;
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    // Every pixel of the window anew: where the window is not shaped (Wayland), what an earlier frame drew
    // outside the new one's outline would otherwise stay on the screen.
    // The picture is copied over what was there, see-through pixels too, rather than blended onto a cleared
    // window: half the work for the largest pictures.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const Rendered *rendered = m_current ? render(*m_current) : nullptr;
    if (!rendered) {
        painter.fillRect(rect(), Qt::transparent);
        return;
    }
    for (const QRect &around : QRegion(rect()).subtracted(pictureRect()))
        painter.fillRect(around, Qt::transparent);
    painter.drawImage(m_origin, rendered->picture);
}

void CharacterWindow::mousePressEvent(QMouseEvent *event)
{
    pressed(event->button(), event->globalPosition().toPoint());
}

void CharacterWindow::mouseMoveEvent(QMouseEvent *event)
{
    moved(event->globalPosition().toPoint());
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent *event)
{
    released(
        event->button(), event->globalPosition().toPoint(), event->modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0);
}

void CharacterWindow::pressed(Qt::MouseButton button, QPoint global)
{
    if (button == Qt::LeftButton) {
        m_pressed = true;
        m_dragging = false;
        m_pressAt = global;
        m_pressOffset = global - windowAt();
        if (!m_compositorPlaces)
            m_dragScreens = screenAreas();
    } else if (button == Qt::RightButton && onMenuRequested) {
        onMenuRequested(global);
    }
}

void CharacterWindow::moved(QPoint global)
{
    if (!m_pressed)
        return;
    if (!m_dragging && (global - m_pressAt).manhattanLength() < kDragThreshold)
        return;
    if (m_compositorPlaces && windowHandle() && windowHandle()->startSystemMove()) {
        // A Wayland client cannot place itself: the compositor moves the window and keeps the pointer
        // until the button is let go, so this press ends here and its release never comes.
        m_pressed = false;
        return;
    }
    m_dragging = true;
    moveWindow(placeOnScreens(global - m_pressOffset, size(), QSize(), m_dragScreens).window);
}

void CharacterWindow::released(Qt::MouseButton button, QPoint, int shift)
{
    if (button != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging)
        return;
    m_dragging = false;
    m_position = windowAt();
    if (onDragged)
        onDragged(1, shift, m_position.x(), m_position.y());
}

void CharacterWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (onMoved && !m_layer)
        onMoved();
}

void CharacterWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!m_layer)
        return;
    if (visible) {
        place();
        redrawLayer();
    } else {
        m_redraw.stop();
        m_layer->hide();
    }
}

// What is drawn inside the window (the balloon) changes what the layer surface shows.
bool CharacterWindow::event(QEvent *event)
{
    if (m_layer && event->type() == QEvent::ChildAdded) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool CharacterWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        redrawLater();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CharacterWindow::redrawLater()
{
    if (m_layer && isVisible())
        m_redraw.start();
}

void CharacterWindow::redrawLayer()
{
    if (!m_layer || !isVisible() || !m_current)
        return;
    // Surfaces take whole scales only; the compositor scales down to a fractional one.
    const int scale = int(std::ceil(std::max<qreal>(1.0, devicePixelRatioF())));
    QImage picture(size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QWidget::render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    m_layer->show(picture, m_clickable);
}

} // namespace ombrel::linux_platform
