#include "platform/linux/stage/FreeScreenAreas.h"

#include <gtest/gtest.h>
#include <ostream>

namespace ombrel::linux_platform {
namespace {

// A 1280x800 screen and, to its right, a 1024x768 one: a desktop of 2304x800.
const QRect kLeft(0, 0, 1280, 800);
const QRect kRight(1280, 0, 1024, 768);
constexpr QSize kDesktop(2304, 800);

struct EdgesCase
{
    const char *name;
    std::vector<ReservedEdges> panels;
    QRect left;
    QRect right;
};

void PrintTo(const EdgesCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReservedEdgesTest : public ::testing::TestWithParam<EdgesCase>
{
};

TEST_P(ReservedEdgesTest, EachScreenLosesWhatThePanelsOnItReserve)
{
    const EdgesCase &c = GetParam();
    EXPECT_EQ(lessReservedEdges({ kLeft, kRight }, kDesktop, c.panels), (std::vector<QRect> { c.left, c.right }));
}

enum class Edge
{
    Left,
    Right,
    Top,
    Bottom
};

// A panel that reserves this deep along one edge, from one pixel to another.
ReservedEdges panel(Edge edge, int depth, int from, int to)
{
    ReservedEdges reserved;
    const auto set = [&](int &deep, int &start, int &end) {
        deep = depth;
        start = from;
        end = to;
    };
    switch (edge) {
    case Edge::Left:
        set(reserved.left, reserved.leftStart, reserved.leftEnd);
        break;
    case Edge::Right:
        set(reserved.right, reserved.rightStart, reserved.rightEnd);
        break;
    case Edge::Top:
        set(reserved.top, reserved.topStart, reserved.topEnd);
        break;
    case Edge::Bottom:
        set(reserved.bottom, reserved.bottomStart, reserved.bottomEnd);
        break;
    }
    return reserved;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReservedEdgesTest,
    ::testing::Values(EdgesCase { "NoPanels", {}, kLeft, kRight },
        EdgesCase { "TopPanelOnTheLeftScreen", { panel(Edge::Top, 30, 0, 1279) }, QRect(0, 30, 1280, 770), kRight },
        // The right screen is shorter: its bottom panel reserves from the desktop's bottom edge up.
        EdgesCase { "BottomPanelOnTheShorterScreen", { panel(Edge::Bottom, 800 - 768 + 40, 1280, 2303) }, kLeft,
            QRect(1280, 0, 1024, 728) },
        EdgesCase { "DockOnTheLeftEdge", { panel(Edge::Left, 48, 0, 799) }, QRect(48, 0, 1232, 800), kRight },
        EdgesCase { "DockOnTheRightEdge", { panel(Edge::Right, 64, 0, 767) }, kLeft, QRect(1280, 0, 960, 768) },
        // The older form reserves an edge along all of the desktop: both screens lose their top.
        EdgesCase { "TopAlongTheWholeDesktop", { panel(Edge::Top, 24, 0, 2303) }, QRect(0, 24, 1280, 776),
            QRect(1280, 24, 1024, 744) },
        EdgesCase { "PanelsOnBothScreens",
            { panel(Edge::Top, 30, 0, 1279), panel(Edge::Bottom, 800 - 768 + 40, 1280, 2303) }, QRect(0, 30, 1280, 770),
            QRect(1280, 0, 1024, 728) }),
    [](const ::testing::TestParamInfo<EdgesCase> &testCase) { return std::string(testCase.param.name); });

TEST(ListedFreeAreas, GoToTheScreensTheyLieOnInTheScreensOrder)
{
    const QRect rightFree(1280, 0, 1024, 768);
    const QRect leftFree(0, 32, 1280, 768);
    EXPECT_EQ(
        matchListedAreas({ kLeft, kRight }, { rightFree, leftFree }), (std::vector<QRect> { leftFree, rightFree }));
    // Listed larger than the screen: only what lies on it; listed for no screen of ours: the screen whole.
    EXPECT_EQ(matchListedAreas({ kLeft, kRight }, { QRect(0, 32, 2304, 768) }),
        (std::vector<QRect> { leftFree, QRect(1280, 32, 1024, 736) }));
    EXPECT_EQ(matchListedAreas({ kLeft }, { QRect(5000, 0, 100, 100) }), (std::vector<QRect> { kLeft }));
}

} // namespace
} // namespace ombrel::linux_platform
