/*
 * A speech balloon widget: a rounded box with a tail, its text laid out once with QTextLayout and
 * painted from that layout. On native Wayland attachTo makes it a child of the character's window,
 * where it always sits above the picture in the room that window keeps; elsewhere it is a
 * top-level window of its own, placed with placeOnScreens and shaped through WindowOutline.
 * setText lays the text out and resizes the widget; placeBeside then moves it and chooses which
 * side the tail is on.
 */
#include "platform/linux/stage/SpeechBalloon.h"

#include "platform/linux/base/WindowSystem.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/FreeScreenAreas.h"
#include "platform/linux/stage/ScreenPlacement.h"
#include "platform/linux/stage/WindowOutline.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace ombrel::linux_platform {

namespace {

// Room between the border and the text, depth of the tail, radius of the corners, and the tallest
// text before further lines are cut off.
constexpr int kPadding = 10;
constexpr int kTail = 14;
constexpr int kRadius = 12;
constexpr int kMaxTextHeight = 360;

} // namespace

SpeechBalloon::SpeechBalloon(const QString &objectName)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
    , m_outline(new WindowOutline(*this))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(std::max<qreal>(font.pointSizeF(), 10.5));
    setFont(font);
    if (x11Connection()) {
        // Creates the native window so that windowHandle is not null for keepOutOfTaskLists.
        winId();
        keepOutOfTaskLists(*windowHandle());
    }
}

QSize SpeechBalloon::largestSize()
{
    // The 2 is the one-pixel inset of body() on each side, the same margins that setText adds.
    return QSize(kTextWidth + 2 * kPadding + 2, kMaxTextHeight + 2 * kPadding + kTail + 2);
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
    resize(int(std::ceil(m_textSize.width())) + 2 * kPadding + 2,
        int(std::ceil(m_textSize.height())) + 2 * kPadding + kTail + 2);
}

void SpeechBalloon::layoutText()
{
    m_layout.clearLayout();
    m_layout.setText(m_text);
    m_layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    // Attached, no larger than the room the character's window keeps.
    int textWidth = kTextWidth;
    int maxTextHeight = kMaxTextHeight;
    if (m_character) {
        const QSize room = m_character->balloonRoom();
        // The same margins taken back off the room. Example: with a room of 300×200 the text is at
        // most 278 wide and min(360, 200 − 20 − 14 − 2) = 164 high.
        textWidth = std::min(textWidth, room.width() - 2 * kPadding - 2);
        maxTextHeight = std::min(maxTextHeight, room.height() - 2 * kPadding - kTail - 2);
    }
    m_layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    while (true) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth);
        // A line that would exceed the height gets zero columns and ends the layout, so the text
        // after it is neither laid out nor drawn.
        if (height + line.height() > maxTextHeight) {
            line.setNumColumns(0);
            break;
        }
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    m_layout.endLayout();
    // Even an empty text gives a balloon 24 wide.
    m_textSize = QSizeF(std::max<qreal>(widest, 24), height);
}

void SpeechBalloon::attachTo(CharacterWindow *character)
{
    // Anywhere else the balloon stays a top-level window.
    if (!onNativeWayland())
        return;
    setParent(character, Qt::Widget);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until there is something to say, not shown with the character's window.
    hide();
    m_character = character;
}

void SpeechBalloon::placeBeside(const CharacterWindow &character)
{
    if (m_character) {
        // Where the character is on the screen is not known here: the balloon always goes above it, in the
        // room the window keeps for it there.
        const QRect picture = character.pictureRect();
        m_tailOnTop = false;
        m_tailX = width() / 2;
        move(picture.left() + (picture.width() - width()) / 2, picture.top() - height() + kBalloonOverlap);
        update();
        return;
    }
    const Placement placement = placeOnScreens(character.pos(), character.size(), size(), freeScreenAreas());
    m_tailOnTop = placement.balloonBelow;
    // The tail points at the character's centre, kept clear of the rounded corners; the max keeps
    // the range valid when the balloon is narrower than 52. Example: at width 200 the tail stays
    // between 26 and 174.
    m_tailX = std::clamp(character.geometry().center().x() - placement.balloon.x(), kRadius + kTail,
        std::max(kRadius + kTail, width() - kRadius - kTail));
    move(placement.balloon.topLeft());
    // Shaped like the balloon itself, since without a compositor the corners would show black; clicks on
    // it reach what lies below.
    m_outline->show(QRegion(outline().toFillPolygon().toPolygon()), QRegion());
}

QRectF SpeechBalloon::body() const
{
    // The frame inset by one pixel all round, less the tail's strip on the side the tail is on.
    const QRectF frame(rect());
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
        // The tail's base lies one pixel inside the body, so the united shape has no seam.
        tail.moveTo(m_tailX - 9, body.top() + 1);
        tail.lineTo(m_tailX, 1);
        tail.lineTo(m_tailX + 4, body.top() + 1);
    } else {
        tail.moveTo(m_tailX - 9, body.bottom() - 1);
        tail.lineTo(m_tailX, height() - 1);
        tail.lineTo(m_tailX + 4, body.bottom() - 1);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void SpeechBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    painter.setPen(QPen(QColor(40, 44, 52), 1.6));
    painter.setBrush(QColor(255, 253, 231));
    painter.drawPath(path);
    painter.setPen(QColor(25, 25, 30));
    // Drawn with the padding inside the body, whichever side the tail is on.
    m_layout.draw(&painter, body().topLeft() + QPointF(kPadding, kPadding));
}

} // namespace ombrel::linux_platform
