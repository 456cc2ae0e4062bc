/*
 * Tests Wait against the fake clock: it stops at a whole-second deadline counted in minutes and
 * seconds, carries the date across midnight and year end, and keeps handling queued events and
 * ticks while it waits.
 */
#include "FakePlatform.h"

#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

TEST(Wait, EndsAtTheWholeSecondDeadline)
{
    struct Case
    {
        int startMs;
        std::int16_t seconds;
        int expectedEndMs;
    };
    // The deadline counts from the start of the current second: started at .900 with 3 seconds it
    // ends at 3000, not 3900; with 0 seconds it returns at once.
    for (const Case c : { Case { 900, 3, 3000 }, Case { 0, 3, 3000 }, Case { 999, 1, 1000 }, Case { 500, 0, 500 } }) {
        AppHarness h;
        h.fake.clock.set(2026, 12, 12, 10, 0, 0, c.startMs);
        const std::int64_t start = h.fake.clock.nowMs() - c.startMs;
        Wait(h.app->context, 0, c.seconds);
        EXPECT_EQ(h.fake.clock.nowMs() - start, c.expectedEndMs) << "started at ." << c.startMs;
    }
}

TEST(Wait, CountsMinutesAndCrossesMidnight)
{
    AppHarness h;
    h.fake.clock.set(2026, 12, 31, 23, 59, 59, 400);
    // From 23:59:59.400, one minute and two seconds end at 0:01:01.000 on the next day, month and
    // year.
    Wait(h.app->context, 1, 2);
    const LocalDateTime end = h.fake.clock.localNow();
    EXPECT_EQ(end.year, 2027);
    EXPECT_EQ(end.month, 1);
    EXPECT_EQ(end.day, 1);
    EXPECT_EQ(clockText(end), "0:1:1");
    EXPECT_EQ(end.millisecond, 0);
}

TEST(Wait, HandlesEventsWhileItWaits)
{
    AppHarness h;
    h.fake.ticks.setEnabled(true);
    bool clicked = false;
    h.fake.events.at(h.fake.clock.nowMs() + 1200, [&] { clicked = true; });
    Wait(h.app->context, 0, 3);
    EXPECT_TRUE(clicked);
    // Three one-second ticks fall inside the three-second wait.
    EXPECT_EQ(h.app->tickCount.longTimerTime, 3);
}
