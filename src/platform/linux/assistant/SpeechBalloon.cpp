#include "platform/linux/assistant/SpeechBalloon.h"

#include "platform/linux/base/WindowSystem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextOption>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ombrel::linux_platform {

namespace {

constexpr int kPadding = 10;
constexpr int kTail = 14;
constexpr int kRadius = 12;
constexpr int kMaxTextHeight = 360;

} // namespace

SpeechBalloon::SpeechBalloon(const QString &objectName)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(std::max<qreal>(font.pointSizeF(), 10.5));
    setFont(font);
}

void SpeechBalloon::setText(const QString &text)
{
    // Control characters would only draw as boxes.
    QString shown = text.left(kMaxCharacters);
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    m_text = shown;
    // What is drawn, also for assistive tools (and for tests that look for a sentence on the screen).
    setWindowTitle(shown);
    setAccessibleName(shown);
    layoutText();
    const QSize size(int(std::ceil(m_textSize.width())) + 2 * kPadding + 2,
        int(std::ceil(m_textSize.height())) + 2 * kPadding + kTail + 2);
    if (m_attached) {
        // The popup keeps the largest size and the balloon sits at its foot, above the character.
        m_frame = QRect(QPoint((width() - size.width()) / 2, height() - size.height()), size);
    } else {
        resize(size);
        m_frame = rect();
    }
    update();
}

void SpeechBalloon::layoutText()
{
    m_layout.clearLayout();
    m_layout.setText(m_text);
    m_layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    while (true) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(kTextWidth);
        if (height + line.height() > kMaxTextHeight) {
            line.setNumColumns(0);
            break;
        }
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    m_layout.endLayout();
    m_textSize = QSizeF(std::max<qreal>(widest, 24), height);
}

void SpeechBalloon::attachTo(QWidget *character)
{
    if (!onNativeWayland())
        return;
    // A window inside the character's window is a subsurface of it: the compositor draws it as part of the
    // character wherever it puts the character, also after a drag, which it does not do for a popup. The
    // balloon keeps its own drawing; only its window goes inside the character's.
    character->winId();
    winId();
    QWindow *const inside = character->windowHandle();
    windowHandle()->setParent(inside);
    // Out again before the character's window goes, which would take the balloon's window with it.
    connect(inside, &QObject::destroyed, this, [this] {
        if (windowHandle())
            windowHandle()->setParent(nullptr);
        m_character = nullptr;
    });
    setFixedSize(kTextWidth + 2 * kPadding + 2, kMaxTextHeight + 2 * kPadding + kTail + 2);
    character->installEventFilter(this);
    m_character = character;
    m_attached = true;
}

bool SpeechBalloon::eventFilter(QObject *watched, QEvent *event)
{
    // The compositor took the balloon away with the character's window.
    if (m_attached && watched == m_character && event->type() == QEvent::Hide)
        QWidget::setVisible(false);
    return QWidget::eventFilter(watched, event);
}

void SpeechBalloon::commitCharacter()
{
    // Where a subsurface is and whether it is there at all take effect when the character's window draws.
    if (m_character)
        m_character->update();
}

void SpeechBalloon::placeBeside(const QRect &character)
{
    if (m_attached) {
        // Placed in the character's window: where the character is on the screen is not known here, so the
        // balloon always goes above it.
        m_tailOnTop = false;
        m_tailX = width() / 2;
        const QPoint at((character.width() - width()) / 2, 6 - height());
        if (pos() != at) {
            move(at);
            commitCharacter();
        }
        update();
        return;
    }
    QScreen *screen = QGuiApplication::screenAt(character.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int x = character.center().x() - width() / 2;
    int y = character.top() - height() + 6;
    m_tailOnTop = false;
    if (y < area.top()) {
        y = character.bottom() - 6;
        m_tailOnTop = true;
    }
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - height()));
    m_tailX
        = std::clamp(character.center().x() - x, kRadius + kTail, std::max(kRadius + kTail, width() - kRadius - kTail));
    move(x, y);
    // Shaped like the balloon itself: without a compositor the corners would otherwise show black.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    update();
}

QRectF SpeechBalloon::body() const
{
    const QRectF frame(m_frame);
    return m_tailOnTop
        ? QRectF(frame.left() + 1, frame.top() + kTail + 1, frame.width() - 2, frame.height() - kTail - 2)
        : QRectF(frame.left() + 1, frame.top() + 1, frame.width() - 2, frame.height() - kTail - 2);
}

QPainterPath SpeechBalloon::outline() const
{
    const QRectF body = this->body();
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    QPainterPath tail;
    if (m_tailOnTop) {
        tail.moveTo(m_tailX - 9, body.top() + 1);
        tail.lineTo(m_tailX, m_frame.top() + 1);
        tail.lineTo(m_tailX + 4, body.top() + 1);
    } else {
        tail.moveTo(m_tailX - 9, body.bottom() - 1);
        tail.lineTo(m_tailX, m_frame.top() + m_frame.height() - 1);
        tail.lineTo(m_tailX + 4, body.bottom() - 1);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void SpeechBalloon::setVisible(bool visible)
{
    m_shown = visible;
    if (m_attached && m_character && m_character->isVisible()) {
        // Beside a shown character the balloon's window stays, empty while there is nothing to say: each
        // sentence then only draws into it, which needs nothing of the character's window.
        if (visible && !isVisible()) {
            QWidget::setVisible(true);
            // The window is larger than the balloon and stays while the balloon is away: clicks on it go
            // to what lies below (one corner pixel, which is never drawn, is all it takes).
            if (windowHandle())
                windowHandle()->setMask(QRegion(0, 0, 1, 1));
            commitCharacter();
        }
        update();
        return;
    }
    QWidget::setVisible(visible);
}

void SpeechBalloon::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    painter.setPen(QPen(QColor(40, 44, 52), 1.6));
    painter.setBrush(QColor(255, 253, 231));
    painter.drawPath(path);
    painter.setPen(QColor(25, 25, 30));
    m_layout.draw(&painter, body().topLeft() + QPointF(kPadding, kPadding));
}

} // namespace ombrel::linux_platform
