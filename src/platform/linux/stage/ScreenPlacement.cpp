#include "platform/linux/stage/ScreenPlacement.h"

#include <algorithm>

namespace ombrel::linux_platform {

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a & b;
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 distanceSquared(const QRect &a, const QRect &b)
{
    const qint64 dx = std::max({ 0, b.left() - a.right(), a.left() - b.right() });
    const qint64 dy = std::max({ 0, b.top() - a.bottom(), a.top() - b.bottom() });
    return dx * dx + dy * dy;
}

// The screen the window overlaps most; when it overlaps none (a screen since taken away, or the corner
// position -1, -1 of a character never dragged on a screen that does not start at 0, 0), the nearest.
const ScreenArea &screenOf(const QRect &window, const std::vector<ScreenArea> &screens)
{
    const ScreenArea *best = &screens.front();
    qint64 bestOverlap = -1;
    qint64 bestDistance = 0;
    for (const ScreenArea &screen : screens) {
        const qint64 shared = overlap(window, screen.geometry);
        const qint64 distance = distanceSquared(window, screen.geometry);
        if (shared > bestOverlap || (shared == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = &screen;
            bestOverlap = shared;
            bestDistance = distance;
        }
    }
    return *best;
}

// A screen whose free part is unknown or empty is free as a whole.
QRect freeArea(const ScreenArea &screen)
{
    return screen.available.isEmpty() ? screen.geometry : screen.available;
}

// The start of a span of this length between low and high (both inclusive), moved the least from wanted;
// at low when it is longer than the room.
int fit(int wanted, int length, int low, int high)
{
    return std::max(low, std::min(wanted, high - length + 1));
}

} // namespace

Placement placeOnScreens(QPoint requested, QSize window, QSize balloon, const std::vector<ScreenArea> &screens)
{
    Placement placement;
    placement.window = requested;
    const int centredX = (window.width() - balloon.width()) / 2;
    if (!balloon.isEmpty())
        placement.balloon
            = QRect(QPoint(requested.x() + centredX, requested.y() - balloon.height() + kBalloonOverlap), balloon);
    if (screens.empty())
        return placement;

    const QRect area = freeArea(screenOf(QRect(requested, window), screens));
    const QRect placed(QPoint(fit(requested.x(), window.width(), area.left(), area.right()),
                           fit(requested.y(), window.height(), area.top(), area.bottom())),
        window);
    placement.window = placed.topLeft();
    if (balloon.isEmpty())
        return placement;

    const int above = placed.top() - balloon.height() + kBalloonOverlap;
    const int below = placed.top() + window.height() - kBalloonOverlap;
    const bool fitsAbove = above >= area.top();
    const bool fitsBelow = below + balloon.height() - 1 <= area.bottom();
    const bool roomierBelow = area.bottom() - placed.bottom() > placed.top() - area.top();
    placement.balloonBelow = !fitsAbove && (fitsBelow || roomierBelow);
    placement.balloon
        = QRect(QPoint(fit(placed.left() + centredX, balloon.width(), area.left(), area.right()),
                    fit(placement.balloonBelow ? below : above, balloon.height(), area.top(), area.bottom())),
            balloon);
    return placement;
}

BalloonRoom roomForBalloon(QSize picture, QSize largestBalloon, QSize free)
{
    QSize balloon = largestBalloon;
    if (!free.isEmpty())
        balloon = QSize(std::min(balloon.width(), std::max(free.width(), picture.width())),
            std::min(balloon.height(), free.height() - picture.height()));
    BalloonRoom room;
    if (balloon.isEmpty()) {
        room.window = picture;
        return room;
    }
    room.balloon = balloon;
    room.window = QSize(std::max(picture.width(), balloon.width()), picture.height() + balloon.height());
    room.picture = QPoint((room.window.width() - picture.width()) / 2, balloon.height());
    return room;
}

} // namespace ombrel::linux_platform
