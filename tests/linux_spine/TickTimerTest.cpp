/*
 * Checks LinuxTickTimer::delayUntilNextTick. One-second ticks land at kPhaseMs past a second of
 * the next second; other intervals run their full length.
 */
#include "platform/linux/LinuxTickTimer.h"

#include <gtest/gtest.h>

using ombrel::linux_platform::LinuxTickTimer;

TEST(LinuxTickTimer, OneSecondTicksComeEarlyInTheNextSecond)
{
    const qint64 second = 1'765'533'600'000; // any whole second
    const struct
    {
        int offset;
        int delay;
    } cases[] = { { 0, 1100 }, { 50, 1050 }, { 100, 1000 }, { 101, 999 }, { 650, 450 }, { 999, 101 } };
    for (const auto &c : cases) {
        // For example, at .050 the delay is 1050, landing at .100 of the next second, not at .100
        // of the current one.
        const int delay = LinuxTickTimer::delayUntilNextTick(1000, second + c.offset);
        EXPECT_EQ(delay, c.delay) << "at ." << c.offset;
        EXPECT_EQ((second + c.offset + delay) % 1000, LinuxTickTimer::kPhaseMs);
    }
}

TEST(LinuxTickTimer, GreetingIntervalsRunFromWhenTheyAreSet)
{
    // The millisecond offset does not affect longer intervals.
    EXPECT_EQ(LinuxTickTimer::delayUntilNextTick(6000, 1'765'533'600'730), 6000);
    EXPECT_EQ(LinuxTickTimer::delayUntilNextTick(5000, 1'765'533'600'001), 5000);
}
