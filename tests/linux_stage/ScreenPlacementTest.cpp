#include "platform/linux/stage/ScreenPlacement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace ombrel::linux_platform {
namespace {

constexpr QSize kCharacter(184, 180);
constexpr QSize kBalloon(252, 80);

// A 1280x800 screen under a 32-pixel top bar, and a 1024x768 screen to its right above a 40-pixel panel.
const ScreenArea kTopBar { QRect(0, 0, 1280, 800), QRect(0, 32, 1280, 768) };
const ScreenArea kBottomPanel { QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 728) };

struct PlacementCase
{
    const char *name;
    QPoint requested;
    QSize balloon;
    std::vector<ScreenArea> screens;
    QPoint window;
    QPoint balloonAt;
    bool balloonBelow;
};

void PrintTo(const PlacementCase &c, std::ostream *out)
{
    *out << c.name;
}

class ScreenPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(ScreenPlacementTest, PutsTheCharacterAndItsBalloonInsideTheFreeArea)
{
    const PlacementCase &c = GetParam();
    const Placement placement = placeOnScreens(c.requested, kCharacter, c.balloon, c.screens);
    EXPECT_EQ(placement.window, c.window);
    EXPECT_EQ(placement.balloon, QRect(c.balloonAt, c.balloon));
    EXPECT_EQ(placement.balloonBelow, c.balloonBelow);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenPlacementTest,
    ::testing::Values(
        // Never dragged: under the top bar, the balloon below since there is no room above.
        PlacementCase { "NeverDraggedUnderTheTopBar", { -1, -1 }, kBalloon, { kTopBar }, { 0, 32 }, { 0, 206 }, true },
        PlacementCase { "InsideStaysPut", { 500, 400 }, kBalloon, { kTopBar }, { 500, 400 }, { 466, 326 }, false },
        PlacementCase { "OverTheBottomPanel", { 1500, 700 }, kBalloon, { kTopBar, kBottomPanel }, { 1500, 548 },
            { 1466, 474 }, false },
        PlacementCase { "PastTheRightEdgeTheBalloonToo", { 1200, 300 }, kBalloon, { kTopBar }, { 1096, 300 },
            { 1028, 226 }, false },
        PlacementCase { "BesideALeftPanel", { -1, -1 }, kBalloon,
            { ScreenArea { QRect(0, 0, 1280, 800), QRect(48, 0, 1232, 800) } }, { 48, 0 }, { 48, 174 }, true },
        // Across two screens, the one it overlaps most; off every screen, the nearest.
        PlacementCase { "AcrossTwoScreens", { 1200, 100 }, kBalloon, { kTopBar, kBottomPanel }, { 1280, 100 },
            { 1280, 26 }, false },
        PlacementCase {
            "OffEveryScreen", { 3000, 900 }, kBalloon, { kTopBar, kBottomPanel }, { 2120, 548 }, { 2052, 474 }, false },
        PlacementCase {
            "CornerOfAScreenNotAtTheOrigin", { -1, -1 }, kBalloon, { kBottomPanel }, { 1280, 0 }, { 1280, 174 }, true },
        // No room above or below: the roomier side, inside the area, over the character.
        PlacementCase { "TallBalloonOnASmallScreen", { 100, 150 }, QSize(252, 200),
            { ScreenArea { QRect(0, 0, 640, 400), QRect(0, 0, 640, 400) } }, { 100, 150 }, { 66, 0 }, false },
        PlacementCase { "TallBalloonLowOnASmallScreen", { 100, 40 }, QSize(252, 200),
            { ScreenArea { QRect(0, 0, 640, 400), QRect(0, 0, 640, 400) } }, { 100, 40 }, { 66, 200 }, true },
        // Larger than the free area: its top-left corner stays on it.
        PlacementCase { "LargerThanTheScreen", { 50, 50 }, kBalloon,
            { ScreenArea { QRect(0, 0, 160, 120), QRect(0, 0, 160, 120) } }, { 0, 0 }, { 0, 0 }, false },
        // The free part unknown: the whole screen.
        PlacementCase { "FreePartUnknown", { -1, -1 }, kBalloon, { ScreenArea { QRect(0, 0, 800, 600), QRect() } },
            { 0, 0 }, { 0, 174 }, true },
        PlacementCase { "NoScreens", { -1, -1 }, kBalloon, {}, { -1, -1 }, { -35, -75 }, false },
        PlacementCase { "NoBalloon", { -1, -1 }, QSize(0, 0), { kTopBar }, { 0, 32 }, { 0, 0 }, false }),
    [](const ::testing::TestParamInfo<PlacementCase> &testCase) { return std::string(testCase.param.name); });

// The largest balloon, as the character's window keeps room for it where the balloon is drawn inside.
constexpr QSize kLargestBalloon(252, 396);

struct RoomCase
{
    const char *name;
    QSize free;
    QSize window;
    QPoint picture;
    QSize balloon;
};

void PrintTo(const RoomCase &c, std::ostream *out)
{
    *out << c.name;
}

class BalloonRoomTest : public ::testing::TestWithParam<RoomCase>
{
};

TEST_P(BalloonRoomTest, SizesTheWindowToThePictureAndTheBalloonWithinTheFreeArea)
{
    const RoomCase &c = GetParam();
    const BalloonRoom room = roomForBalloon(kCharacter, kLargestBalloon, c.free);
    EXPECT_EQ(room.window, c.window);
    EXPECT_EQ(room.picture, c.picture);
    EXPECT_EQ(room.balloon, c.balloon);
}

INSTANTIATE_TEST_SUITE_P(Cases, BalloonRoomTest,
    ::testing::Values(RoomCase { "RoomyScreen", { 1920, 1050 }, { 252, 576 }, { 34, 396 }, { 252, 396 } },
        // 1920x1080 at scale 2 is 960x540 logical pixels.
        RoomCase { "FullHdAtScaleTwo", { 960, 540 }, { 252, 540 }, { 34, 360 }, { 252, 360 } },
        // 1024x768 at scale 2, under a 30-pixel bar.
        RoomCase { "SmallScreenAtScaleTwo", { 512, 354 }, { 252, 354 }, { 34, 174 }, { 252, 174 } },
        RoomCase { "NarrowerThanTheBalloon", { 200, 800 }, { 200, 576 }, { 8, 396 }, { 200, 396 } },
        RoomCase { "NarrowerThanThePicture", { 150, 800 }, { 184, 576 }, { 0, 396 }, { 184, 396 } },
        // No room at all: the picture alone, as large as it is.
        RoomCase { "ShorterThanThePicture", { 640, 150 }, { 184, 180 }, { 0, 0 }, {} },
        RoomCase { "FreeAreaUnknown", {}, { 252, 576 }, { 34, 396 }, { 252, 396 } }),
    [](const ::testing::TestParamInfo<RoomCase> &testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace ombrel::linux_platform
