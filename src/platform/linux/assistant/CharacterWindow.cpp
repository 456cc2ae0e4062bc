#include "platform/linux/assistant/CharacterWindow.h"

#include "platform/linux/base/WindowSystem.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace ombrel::linux_platform {

namespace {

constexpr int kDragThreshold = 4;

// Opaque where the picture is at least a quarter opaque: without a compositor the window shows nothing
// of what lies behind it, so fainter pixels would come out dark. Soft edges fall on the characters'
// dark outlines, where that does not show.
QBitmap outlineOf(const QImage &picture, QSize size)
{
    QImage scaled
        = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_ARGB32);
    QImage mono(size, QImage::Format_Mono);
    mono.setColor(0, qRgb(255, 255, 255));
    mono.setColor(1, qRgb(0, 0, 0));
    mono.fill(0);
    for (int y = 0; y < size.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scaled.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (qAlpha(line[x]) >= 64)
                mono.setPixel(x, y, 1);
        }
    }
    return QBitmap::fromImage(mono);
}

} // namespace

CharacterWindow::CharacterWindow(const CharacterData &character, const QString &objectName)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
    , m_character(character)
    , m_renderer(new FrameRenderer(this))
    , m_compositorPlaces(onNativeWayland())
{
    setObjectName(objectName);
    setWindowTitle(character.name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(character.width, character.height);
    m_renderer->onDrawn
        = [this](const Frame *frame, QSize pixels, const QImage &picture) { pictureDrawn(frame, pixels, picture); };
}

void CharacterWindow::showFrame(const Frame &frame)
{
    m_wanted = &frame;
    if (m_current == &frame)
        return;
    if (const Rendered *rendered = render(frame)) {
        m_current = &frame;
        setMask(rendered->mask);
        update();
    }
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
    return { int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)) };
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
    m_renderer->request(frame, pixels);
    return nullptr;
}

void CharacterWindow::pictureDrawn(const Frame *frame, QSize pixels, const QImage &picture)
{
    if (pixels != pixelSize()) {
        // Moved to a screen of another density meanwhile.
        if (frame == m_wanted)
            m_renderer->request(*frame, pixelSize());
        return;
    }
    if (m_rendered.count(frame))
        return;
    const qsizetype bytes = qsizetype(pixels.width()) * pixels.height() * 4 + qsizetype(width() + 7) / 8 * height();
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
    rendered.mask = outlineOf(picture, size());
    rendered.pixmap = QPixmap::fromImage(picture);
    rendered.pixmap.setDevicePixelRatio(m_renderedRatio);
    rendered.bytes = bytes;
    m_recent.push_front(frame);
    rendered.recent = m_recent.begin();
    m_drawnBytes += bytes;
    const Rendered &added = m_rendered.emplace(frame, std::move(rendered)).first->second;
    if (frame == m_wanted) {
        m_current = frame;
        setMask(added.mask);
        update();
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
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (!m_current)
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (const Rendered *rendered = render(*m_current))
        painter.drawPixmap(0, 0, rendered->pixmap);
}

void CharacterWindow::mousePressEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_dragging = false;
        m_pressAt = global;
        m_pressOffset = global - pos();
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
    move(global - m_pressOffset);
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging)
        return;
    m_dragging = false;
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
