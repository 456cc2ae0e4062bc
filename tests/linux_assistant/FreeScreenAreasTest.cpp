#include "platform/linux/assistant/FreeScreenAreas.h"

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

ReservedEdges top(int depth, int from, int to)
{
    ReservedEdges edges;
    edges.top = depth;
    edges.topStart = from;
    edges.topEnd = to;
    return edges;
}

ReservedEdges bottom(int depth, int from, int to)
{
    ReservedEdges edges;
    edges.bottom = depth;
    edges.bottomStart = from;
    edges.bottomEnd = to;
    return edges;
}

ReservedEdges leftSide(int depth, int from, int to)
{
    ReservedEdges edges;
    edges.left = depth;
    edges.leftStart = from;
    edges.leftEnd = to;
    return edges;
}

ReservedEdges rightSide(int depth, int from, int to)
{
    ReservedEdges edges;
    edges.right = depth;
    edges.rightStart = from;
    edges.rightEnd = to;
    return edges;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReservedEdgesTest,
    ::testing::Values(EdgesCase { "NoPanels", {}, kLeft, kRight },
        EdgesCase { "TopPanelOnTheLeftScreen", { top(30, 0, 1279) }, QRect(0, 30, 1280, 770), kRight },
        // The right screen is shorter: its bottom panel reserves from the desktop's bottom edge up.
        EdgesCase {
            "BottomPanelOnTheShorterScreen", { bottom(800 - 768 + 40, 1280, 2303) }, kLeft, QRect(1280, 0, 1024, 728) },
        EdgesCase { "DockOnTheLeftEdge", { leftSide(48, 0, 799) }, QRect(48, 0, 1232, 800), kRight },
        EdgesCase { "DockOnTheRightEdge", { rightSide(64, 0, 767) }, kLeft, QRect(1280, 0, 960, 768) },
        // The older form reserves an edge along all of the desktop: both screens lose their top.
        EdgesCase {
            "TopAlongTheWholeDesktop", { top(24, 0, 2303) }, QRect(0, 24, 1280, 776), QRect(1280, 24, 1024, 744) },
        EdgesCase { "PanelsOnBothScreens", { top(30, 0, 1279), bottom(800 - 768 + 40, 1280, 2303) },
            QRect(0, 30, 1280, 770), QRect(1280, 0, 1024, 728) }),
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
