#pragma once

#include "platform/linux/stage/ScreenPlacement.h"

#include <QRect>
#include <QSize>

#include <vector>

namespace ombrel::linux_platform {

// Every screen with the part of it that panels and docks leave free, as far as the window system tells.
// With several X11 screens Qt reports each as free as a whole, so the desktop's own list of free areas, or
// else the edges that panels reserve, are read here.
std::vector<ScreenArea> freeScreenAreas();

// The free part of each screen, in the screens' order, from a desktop's list of free rectangles (GNOME
// lists one a screen, in an order of its own); a screen that none overlaps is free as a whole.
std::vector<QRect> matchListedAreas(const std::vector<QRect> &screens, const std::vector<QRect> &listed);

// What one panel reserves, as its _NET_WM_STRUT_PARTIAL says: how deep in from each edge of the whole
// desktop, and from where to where along that edge.
struct ReservedEdges
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int leftStart = 0;
    int leftEnd = 0;
    int rightStart = 0;
    int rightEnd = 0;
    int topStart = 0;
    int topEnd = 0;
    int bottomStart = 0;
    int bottomEnd = 0;
};

// The screens less what the panels reserve, on a desktop of this size.
std::vector<QRect> lessReservedEdges(
    std::vector<QRect> screens, QSize desktop, const std::vector<ReservedEdges> &panels);

} // namespace ombrel::linux_platform
