#include "platform/linux/assistant/CharacterWindow.h"

#include "platform/linux/assistant/FreeScreenAreas.h"
#include "platform/linux/assistant/WindowOutline.h"
#include "platform/linux/base/WindowSystem.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace ombrel::linux_platform {

namespace {

constexpr int kDragThreshold = 4;

} // namespace

CharacterWindow::CharacterWindow(const CharacterData &character, const QString &objectName, QSize balloonRoom)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
    , m_character(character)
    , m_renderer(new FrameRenderer(this))
    , m_origin(std::max(0, balloonRoom.width() - character.width) / 2, std::max(0, balloonRoom.height()))
    , m_outline(new WindowOutline(*this))
    , m_compositorPlaces(onNativeWayland())
{
    setObjectName(objectName);
    setWindowTitle(character.name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(std::max(character.width, balloonRoom.width()), m_origin.y() + character.height);
    followScreens();
    if (x11Connection()) {
        winId();
        keepOutOfTaskLists(*windowHandle());
    }
    m_renderer->onDrawn = [this](const Frame *frame, QSize pixels, const FrameRenderer::Drawn &drawn) {
        pictureDrawn(frame, pixels, drawn);
    };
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
    move(placeOnScreens(m_position, size(), QSize(), freeScreenAreas()).window);
}

// Panels that start, stop or move, and screens that come and go, change where the window may stand.
void CharacterWindow::followScreens()
{
    if (m_compositorPlaces)
        return;
    const auto watch = [this](QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &CharacterWindow::place);
        connect(screen, &QScreen::geometryChanged, this, &CharacterWindow::place);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen *screen) {
        watch(screen);
        place();
    });
    // Queued: the screen is still listed while it is being taken away.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &CharacterWindow::place, Qt::QueuedConnection);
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
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_dragging = false;
        m_pressAt = global;
        m_pressOffset = global - pos();
        if (!m_compositorPlaces)
            m_dragScreens = freeScreenAreas();
    } else if (event->button() == Qt::RightButton && onMenuRequested) {
        onMenuRequested(global);
    }
}

void CharacterWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragging && (global - m_pressAt).manhattanLength() < kDragThreshold)
        return;
    if (m_compositorPlaces && windowHandle() && windowHandle()->startSystemMove()) {
        // A Wayland client cannot place itself: the compositor moves the window and keeps the pointer
        // until the button is let go, so this press ends here and its release never comes.
        m_pressed = false;
        return;
    }
    m_dragging = true;
    move(placeOnScreens(global - m_pressOffset, size(), QSize(), m_dragScreens).window);
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging)
        return;
    m_dragging = false;
    m_position = pos();
    const int shift = event->modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0;
    if (onDragged)
        onDragged(1, shift, x(), y());
}

void CharacterWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (onMoved)
        onMoved();
}

} // namespace ombrel::linux_platform
