/*
 * Tests MouthTrack, which takes cues and counts of speech made in batches through arrived. After
 * begin, position turns what was played and the time since the start into a place in the sentence.
 * shapeAt picks the mouth shape at that place, and over says when speaking is done.
 */
#include "platform/linux/character/MouthTrack.h"

#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

using Shape = MouthShape;

TEST(MouthTrack, UnheardTheClockSaysWhereTheSentenceIsAndTheMouthFollowsItsCues)
{
    MouthTrack track;
    // Each batch brings cues as (ms, shape) and the length made so far, so the second batch
    // extends the sentence from 200 to 400.
    track.arrived({ { 50, Shape::Small }, { 100, Shape::Open } }, 200);
    track.arrived({ { 250, Shape::Round }, { 300, Shape::Small } }, 400);
    // With false, nothing is heard, so position follows sinceStart alone and the played count of 0
    // is ignored.
    track.begin(false);
    // Between cues the earlier cue holds: 260 shows Round from the cue at 250, and 399 still shows
    // the Small from 300.
    const struct
    {
        qint64 sinceStart;
        Shape shape;
    } moments[] = {
        { 0, Shape::Closed },
        { 50, Shape::Small },
        { 99, Shape::Small },
        { 100, Shape::Open },
        { 260, Shape::Round },
        { 310, Shape::Small },
        { 399, Shape::Small },
        // Past the last sample the mouth shuts, whatever the last cue said.
        { 420, Shape::Closed },
    };
    for (const auto &moment : moments) {
        const std::optional<qint64> now = track.position(0, moment.sinceStart);
        ASSERT_EQ(now, moment.sinceStart);
        EXPECT_EQ(track.shapeAt(now), moment.shape) << moment.sinceStart << " ms";
    }
}

TEST(MouthTrack, HeardTheOutputLeadsAndTheClockCarriesItWhereTheOutputStalls)
{
    MouthTrack track;
    track.arrived({ { 0, Shape::Open } }, 1000);
    track.begin(true);
    // Once sound is heard, position is the later of the reported play count and the clock run on
    // from the last report. At 500 ms it is 120 + 100 = 220; at 520 ms the report of 600 beats
    // 240.
    const struct
    {
        int played;
        qint64 sinceStart;
        std::optional<qint64> position;
    } steps[] = {
        // Nothing heard yet: nowhere, and the mouth stays shut.
        { 0, 0, std::nullopt },
        { 0, 300, std::nullopt },
        // The first sample: the clock counts from here.
        { 40, 320, 40 },
        { 120, 400, 120 },
        // The server reports nothing new: the clock goes on.
        { 120, 500, 220 },
        // It catches up and leads again.
        { 600, 520, 600 },
    };
    for (const auto &step : steps) {
        const std::optional<qint64> now = track.position(step.played, step.sinceStart);
        EXPECT_EQ(now, step.position) << step.played << " played at " << step.sinceStart << " ms";
        EXPECT_EQ(track.shapeAt(now), now ? Shape::Open : Shape::Closed);
    }
}

TEST(MouthTrack, AServerThatPlaysNothingIsWaitedForOnlySoLong)
{
    MouthTrack track;
    track.arrived({}, 1000);
    track.begin(true);
    // With nothing played, the clock starts only after the wait, and counts from there: wait + 250
    // gives 250.
    EXPECT_EQ(track.position(0, MouthTrack::kFirstSampleWaitMs - 1), std::nullopt);
    EXPECT_EQ(track.position(0, MouthTrack::kFirstSampleWaitMs), 0);
    EXPECT_EQ(track.position(0, MouthTrack::kFirstSampleWaitMs + 250), 250);
}

TEST(MouthTrack, OverOnceAllWasMadeAndHeardAndTheBalloonLingered)
{
    MouthTrack track;
    track.arrived({}, 1000);
    track.begin(false);
    // The end is all that was made, 1000, plus the linger. over needs more speech to be finished
    // and the position to have reached this end.
    const qint64 end = 1000 + MouthTrack::kLingerMs;
    EXPECT_FALSE(track.over(end, false)) << "more speech is still being made";
    EXPECT_FALSE(track.over(std::nullopt, true)) << "nothing was heard yet";
    EXPECT_FALSE(track.over(end - 1, true));
    EXPECT_TRUE(track.over(end, true));
}

} // namespace
} // namespace ombrel::linux_platform
