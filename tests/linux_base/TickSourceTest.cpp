/*
 * One-second ticks are placed kPhaseMs past the whole second after the current one, while the
 * other intervals tested run their full length from the moment they are set.
 */
#include "platform/linux/base/LinuxTickSource.h"

#include <gtest/gtest.h>

using ombrel::linux_platform::LinuxTickSource;

TEST(LinuxTickSource, OneSecondTicksComeEarlyInTheNextSecond)
{
    const qint64 second = 1'765'533'600'000; // any whole second
    // At .050 the mark of this second is only 50 ms away, yet the delay is 1050, landing on the
    // next second's mark; at .101 it is 999.
    const struct
    {
        int offset;
        int delay;
    } cases[] = { { 0, 1100 }, { 50, 1050 }, { 100, 1000 }, { 101, 999 }, { 650, 450 }, { 999, 101 } };
    for (const auto &c : cases) {
        const int delay = LinuxTickSource::delayUntilNextTick(1000, second + c.offset);
        EXPECT_EQ(delay, c.delay) << "at ." << c.offset;
        EXPECT_EQ((second + c.offset + delay) % 1000, LinuxTickSource::kPhaseMs);
    }
}

TEST(LinuxTickSource, GreetingIntervalsRunFromWhenTheyAreSet)
{
    EXPECT_EQ(LinuxTickSource::delayUntilNextTick(6000, 1'765'533'600'730), 6000);
    EXPECT_EQ(LinuxTickSource::delayUntilNextTick(5000, 1'765'533'600'001), 5000);
}
