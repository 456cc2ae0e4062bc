#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace ombrel::linux_platform {

// One screen as the window system describes it: all of it, and the part that panels and docks leave free.
struct ScreenArea
{
    QRect geometry;
    QRect available;
};

// Where the character's window and its balloon go.
struct Placement
{
    QPoint window;
    // The balloon's rectangle, its tail included.
    QRect balloon;
    // The balloon hangs below the character, its tail on top.
    bool balloonBelow = false;
};

// How far the balloon's tail reaches into the character's window.
constexpr int kBalloonOverlap = 6;

// The requested position, moved the least so that the window lies inside the available area of the screen
// it stands on (the screen it overlaps most, else the nearest one); the balloon above the window when it
// fits there, else below, else on the roomier side, and inside the same area. With no screens at all, the
// window stays where it was asked to be.
Placement placeOnScreens(QPoint requested, QSize window, QSize balloon, const std::vector<ScreenArea> &screens);

// A window that holds the character's picture at its foot and room above it for the balloon.
struct BalloonRoom
{
    QSize window;
    // Where the picture goes in the window.
    QPoint picture;
    // The largest balloon that fits above the picture; empty when none does.
    QSize balloon;
};

// As wide as the wider of picture and balloon and as tall as both, but no larger than the free area (unknown
// when empty): the balloon's room gives way, never the picture, which is centred under it.
BalloonRoom roomForBalloon(QSize picture, QSize largestBalloon, QSize free);

} // namespace ombrel::linux_platform
