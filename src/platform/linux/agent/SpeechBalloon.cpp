/*
 * Draws a frameless, click-through speech balloon that sizes itself to word-wrapped text and stays
 * on the screen beside a given rectangle. setText cleans the text and lays it out with a
 * QTextLayout, then resizes the widget to fit the text, padding and tail. placeBeside chooses
 * above or below, clamps the position to the screen, places the tail and masks the window to the
 * outline. Placement reads width() and height(), so setText must run before placeBeside for a new
 * text. outline is shared by the mask and by paintEvent, so both use the same shape.
 */
#include "platform/linux/agent/SpeechBalloon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace ombrel::linux_platform {

namespace {

// Gap between the balloon's body and its text on every side.
constexpr int kPadding = 10;
// Height of the tail; the widget is this much taller than the body.
constexpr int kTail = 14;
constexpr int kRadius = 12;
// Text taller than this is cut after the last whole line that fits.
constexpr int kMaxTextHeight = 360;

} // namespace

// A tool window without frame or focus that bypasses the window manager, so showing it never takes
// focus from the user's window.
SpeechBalloon::SpeechBalloon(const QString &objectName)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Clicks pass through to whatever lies under the balloon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont font = QGuiApplication::font();
    // A desktop font smaller than 10.5 points is raised to it; a larger one is kept.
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
    layoutText();
    // Adds padding on both sides plus 2 for the 1-pixel outline inset. For example, a text 100.3
    // wide gives 101 + 20 + 2 = 123. The height also adds the tail.
    resize(int(std::ceil(m_textSize.width())) + 2 * kPadding + 2,
        int(std::ceil(m_textSize.height())) + 2 * kPadding + kTail + 2);
    update();
}

void SpeechBalloon::layoutText()
{
    // The layout is reused for every text, so the old lines must go first.
    m_layout.clearLayout();
    m_layout.setText(m_text);
    m_layout.setFont(font());
    QTextOption option;
    // Breaks at spaces, but splits a word that is longer than a line.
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
        // The first line that would pass kMaxTextHeight is given no characters, which ends the
        // text there. With 18-pixel lines, 20 lines fill 360 and the 21st is dropped.
        if (height + line.height() > kMaxTextHeight) {
            line.setNumColumns(0);
            break;
        }
        line.setPosition(QPointF(0, height));
        height += line.height();
        // Lines can be narrower than kTextWidth, so the balloon shrinks to the widest one.
        widest = std::max(widest, line.naturalTextWidth());
    }
    m_layout.endLayout();
    // Never narrower than 24, even for empty text; the height is then 0.
    m_textSize = QSizeF(std::max<qreal>(widest, 24), height);
}

void SpeechBalloon::placeBeside(const QRect &character)
{
    // Uses the screen under the character, then the primary screen, then a fixed 1024x768 area
    // when there is no screen at all.
    QScreen *screen = QGuiApplication::screenAt(character.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int x = character.center().x() - width() / 2;
    // The bottom of the balloon overlaps the character's top by 6 pixels, so the tail tip reaches
    // it.
    int y = character.top() - height() + 6;
    m_tailOnTop = false;
    if (y < area.top()) {
        y = character.bottom() - 6;
        m_tailOnTop = true;
    }
    // The upper bound never falls below the lower one, so a balloon wider than the area sticks to
    // its left edge instead of giving std::clamp an invalid range.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - height()));
    // The tail stays at least 26 pixels (radius plus tail) from either end, away from the rounded
    // corners. With a width of 150 and the character's centre 10 pixels right of x, it is clamped
    // to 26.
    m_tailX
        = std::clamp(character.center().x() - x, kRadius + kTail, std::max(kRadius + kTail, width() - kRadius - kTail));
    move(x, y);
    // Shaped like the balloon itself: without a compositor the corners would otherwise show black.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    update();
}

QPainterPath SpeechBalloon::outline() const
{
    // The body is inset by 1 pixel for the pen and leaves kTail free on the side the tail points
    // to.
    const QRectF body = m_tailOnTop ? QRectF(1, kTail + 1, width() - 2, height() - kTail - 2)
                                    : QRectF(1, 1, width() - 2, height() - kTail - 2);
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    QPainterPath tail;
    if (m_tailOnTop) {
        // The tail's base lies 1 pixel inside the body, so the union overlaps the body and leaves
        // no gap. Its tip lies on the widget's edge.
        tail.moveTo(m_tailX - 9, body.top() + 1);
        tail.lineTo(m_tailX, 1);
        tail.lineTo(m_tailX + 4, body.top() + 1);
    } else {
        tail.moveTo(m_tailX - 9, body.bottom() - 1);
        tail.lineTo(m_tailX, height() - 1);
        tail.lineTo(m_tailX + 4, body.bottom() - 1);
    }
    tail.closeSubpath();
    // Merged into a single path, so the pen draws no seam between the body and the tail.
    return path.united(tail);
}

void SpeechBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = m_tailOnTop ? QRectF(1, kTail + 1, width() - 2, height() - kTail - 2)
                                    : QRectF(1, 1, width() - 2, height() - kTail - 2);
    const QPainterPath path = outline();
    painter.setPen(QPen(QColor(40, 44, 52), 1.6));
    painter.setBrush(QColor(255, 253, 231));
    painter.drawPath(path);
    painter.setPen(QColor(25, 25, 30));
    // The text starts at the body, not the widget, so it moves down by kTail when the tail is on
    // top.
    m_layout.draw(&painter, body.topLeft() + QPointF(kPadding, kPadding));
}

} // namespace ombrel::linux_platform
