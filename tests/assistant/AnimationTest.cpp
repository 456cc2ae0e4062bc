/*
 * Tests the assistant character's idle animation schedule, its random draws and its animation-name
 * table against a fake agent. AnimationTest starts from a shown character, fires fake ticks and
 * groups the agent's recorded calls by the tick count at which they were made. ticksOf then picks
 * out the ticks where a call of one kind appeared. Scripted replaces the uniform random source so
 * randomScale and drawBetween can be checked draw by draw. The remaining tests call
 * FillAnimationNames, AnimateRandomly, PlayAnimation and StopCharacter directly and read the
 * table, the count and the messages.
 */
#include "AssistantFixture.h"
#include "assistant/RandomDraw.h"

#include <map>
#include <set>

using namespace ombrel;
using namespace ombrel::test;

namespace {

class AnimationTest : public AssistantTest
{
protected:
    void SetUp() override
    {
        // Turned off before the character is shown; the schedule test expects nothing but
        // animation requests at each tick.
        preset(Control::chkSpeakTime, 0);
        shownCharacter();
    }

    // Runs ticks until longTimerTime reaches last; what the character was asked, by tick.
    std::map<int, std::vector<std::string>> ticksUntil(int last)
    {
        std::map<int, std::vector<std::string>> byTick;
        while (app.tickCount.longTimerTime < last) {
            // Cleared before each tick so every map entry holds only that tick's calls.
            agent.calls.clear();
            h.fake.ticks.fire();
            // Ticks that asked the agent nothing are left out, so the map's keys are only ticks
            // with calls.
            if (!agent.calls.empty())
                byTick[app.tickCount.longTimerTime] = agent.calls;
        }
        return byTick;
    }

    // The ticks on which a call starting with prefix was made.
    static std::vector<int> ticksOf(const std::map<int, std::vector<std::string>> &byTick, const std::string &prefix)
    {
        std::vector<int> ticks;
        for (const auto &[tick, calls] : byTick) {
            for (const std::string &call : calls) {
                // rfind from position 0 matches only at the start, making this a prefix test; the
                // break records a tick once even when several of its calls match.
                if (call.rfind(prefix, 0) == 0) {
                    ticks.push_back(tick);
                    break;
                }
            }
        }
        return ticks;
    }
};

// A uniform source that replays the given numbers and counts the draws.
struct Scripted
{
    std::vector<double> numbers;
    int draws = 0;
    double operator()()
    {
        // The modulo wraps a short script: with three numbers, the 101st draw (draws = 100) reads
        // numbers[1].
        const double r = numbers[static_cast<std::size_t>(draws) % numbers.size()];
        ++draws;
        return r;
    }
};

} // namespace

TEST_F(AnimationTest, ScheduleFromTheFirstTickThatFindsTheCharacterShown)
{
    // Runs to 104 so the third rest, due at tick 104, is included.
    const auto byTick = ticksUntil(104);
    // T = 1: rest at T + 3, animation at T + 50, rest at T + 53, next animation at T + 100.
    EXPECT_EQ(ticksOf(byTick, "stopAnimation"), (std::vector<int> { 4, 54, 104 }));
    EXPECT_EQ(ticksOf(byTick, "animationNames"), std::vector<int> { 51 });
    for (const int tick : { 4, 54, 104 })
        EXPECT_EQ(byTick.at(tick), (std::vector<std::string> { "stopAnimation CharId", "play CharId RestPose" }))
            << tick;
    ASSERT_EQ(byTick.at(51).size(), 2U);
    EXPECT_EQ(byTick.at(51)[0], "animationNames CharId");
    EXPECT_EQ(byTick.at(51)[1].rfind("play CharId ", 0), 0U);
    ASSERT_EQ(byTick.at(101).size(), 1U);
    EXPECT_EQ(byTick.at(101)[0].rfind("play CharId ", 0), 0U);
    // The second animation played at 101, so the next is due 50 ticks later.
    EXPECT_EQ(assistant.NextAnimationTick, 151);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AnimationTest, HidingClearsTheMarksAndTheScheduleStartsOver)
{
    ticksUntil(20);
    // By tick 20 the first animation is set for 51, as in the schedule test.
    EXPECT_EQ(assistant.NextAnimationTick, 51);
    preset(Control::chkShowAssistant, 0);
    // Hiding clears both marks at once rather than at the next tick.
    EXPECT_EQ(assistant.NextAnimationTick, 0);
    EXPECT_EQ(assistant.StopAnimationTick, 0);
    ticksUntil(30); // hidden: the marks keep their values
    EXPECT_EQ(assistant.NextAnimationTick, 0);
    preset(Control::chkShowAssistant, 1);
    ticksUntil(31);
    // The first tick shown again is 31, so the schedule restarts from it: rest at 31 + 3 = 34,
    // animation at 31 + 50 = 81.
    EXPECT_EQ(assistant.NextAnimationTick, 81);
    EXPECT_EQ(assistant.StopAnimationTick, 34);
}

TEST_F(AnimationTest, IndeterminateShowOptionRunsNoSchedule)
{
    // With the checkbox's third state no tick schedules or plays anything.
    preset(Control::chkShowAssistant, 2);
    const auto byTick = ticksUntil(60);
    EXPECT_TRUE(byTick.empty());
    EXPECT_EQ(assistant.NextAnimationTick, 0);
}

TEST(RandomScale, ComesFromHiAlone)
{
    // The expected scale is the first power of ten above hi, capped at 10000; a negative hi gets
    // 10.
    const std::vector<std::pair<std::int16_t, int>> cases = {
        { -1, 10 },
        { 0, 10 },
        { 9, 10 },
        { 10, 100 },
        { 99, 100 },
        { 100, 1000 },
        { 999, 1000 },
        { 1000, 10000 },
        { 32767, 10000 },
    };
    for (const auto &[hi, scale] : cases)
        EXPECT_EQ(randomScale(hi), scale) << hi;
}

TEST(DrawBetween, RoundsToEvenAndReturnsTheFirstHit)
{
    // The expected results fit r × randomScale(hi) − 1 rounded half to even, drawn again while
    // outside lo..hi up to kRandomDraws times. For example, 0.125 × 100 − 1 = 11.5 gives 12, and
    // 0.3 × 10 − 1 = 2 misses 5..9 twice before 0.7 gives 6.
    const std::vector<std::tuple<std::int16_t, std::int16_t, std::vector<double>, std::int16_t, int>> cases = {
        // lo, hi, numbers, result, draws
        { 0, 0, { 0.1 }, 0, 1 }, { 0, 9, { 0.0 }, -1, kRandomDraws }, // -1 never passes, the 101st draw comes back
        { 0, 99, { 0.125 }, 12, 1 }, // 11.5 rounds to 12
        { 0, 99, { 0.375 }, 36, 1 }, // 36.5 rounds to 36
        { 5, 9, { 0.3, 0.3, 0.7 }, 6, 3 }, // 2, 2, then 6
        { 0, 9, { 0.9999999 }, 9, 1 }, { 0, 100, { 0.5, 0.05 }, 49, 2 }, // scale 1000: 499 misses, then 49
    };
    for (const auto &[lo, hi, numbers, result, draws] : cases) {
        // std::ref passes the source by reference, so its draw count can be read after the call.
        Scripted source { numbers };
        EXPECT_EQ(drawBetween(lo, hi, std::ref(source)), result) << lo << ".." << hi;
        EXPECT_EQ(source.draws, draws) << lo << ".." << hi;
    }
}

TEST(DrawBetween, AnEmptyRangeMakesAllDrawsAndReturnsTheLast)
{
    Scripted source { { 0.3, 0.5, 0.8 } };
    // 0 to -1 can never pass; draw 101 is numbers[100 % 3] = 0.5 -> 4.
    EXPECT_EQ(drawBetween(0, -1, std::ref(source)), 4);
    EXPECT_EQ(source.draws, kRandomDraws);
}

TEST_F(AnimationTest, RandomBetweenStaysInItsRangeAndVariesWithinOneMillisecond)
{
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // Called 300 times while the fake clock stands still.
        const std::int16_t zeroToNine = assistant.RandomBetween(0, 9);
        EXPECT_GE(zeroToNine, 0);
        EXPECT_LE(zeroToNine, 9);
        // The empty range may return anything from −1 to 9, because every draw misses and the last
        // one comes back.
        const std::int16_t empty = assistant.RandomBetween(0, -1);
        EXPECT_GE(empty, -1);
        EXPECT_LE(empty, 9);
        seen.insert(assistant.RandomBetween(0, 100));
    }
    // The clock stood still all along: only the reseeding per call makes these differ.
    EXPECT_GT(seen.size(), 50U);
}

TEST_F(AnimationTest, TableIsFilledOnceAndRefilledWhileTheCountIsZero)
{
    // The first call fills the table and the second finds it filled, so animationNames is asked
    // only once.
    assistant.AnimateRandomly();
    assistant.AnimateRandomly();
    EXPECT_EQ(agent.callsOf("animationNames").size(), 1U);
    // The count is the highest filled index, not the number of names: index 3 holds Wave with a
    // count of 3.
    EXPECT_EQ(assistant.AnimationCount, 3);
    EXPECT_EQ(assistant.AnimationNames[3], "Wave");

    // One animation: the count is 0 after the fill, so every animation fills again.
    forget();
    agent.animations = { "RestPose" };
    assistant.FillAnimationNames(kFalse);
    assistant.AnimateRandomly();
    assistant.AnimateRandomly();
    // Two fills for two animations, and each play is the lone RestPose.
    EXPECT_EQ(agent.callsOf("animationNames").size(), 2U);
    EXPECT_EQ(agent.callsOf("play"), (std::vector<std::string> { "play CharId RestPose", "play CharId RestPose" }));
}

TEST_F(AnimationTest, FillKeepsEntriesAboveTheNewCount)
{
    assistant.FillAnimationNames(kTrue);
    agent.animations = { "Bow" };
    assistant.FillAnimationNames(kTrue);
    // A one-name fill gives a count of 0. Index 1 still holds Read from the earlier fill, because
    // a fill writes only the entries it lists.
    EXPECT_EQ(assistant.AnimationCount, 0);
    EXPECT_EQ(assistant.AnimationNames[0], "Bow");
    EXPECT_EQ(assistant.AnimationNames[1], "Read");
}

TEST_F(AnimationTest, MoreThan101AnimationsFillTheTableAndFail)
{
    agent.animations.clear();
    // 120 names are more than the table's 101 entries.
    for (int i = 0; i < 120; ++i)
        agent.animations.push_back("Anim" + std::to_string(i));
    assistant.FillAnimationNames(kTrue);
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string> { "Error in Add or Remove Animation" });
    // The count stops at 101, with the first names stored in order up to at least index 100.
    EXPECT_EQ(assistant.AnimationCount, 101);
    EXPECT_EQ(assistant.AnimationNames[100], "Anim100");
}

TEST_F(AnimationTest, CharacterWithoutAnimationsEitherFailsOrRefills)
{
    agent.animations.clear();
    // Set to 200 so every animation attempt schedules the next one at 250.
    app.tickCount.longTimerTime = 200;
    for (int i = 0; i < 100; ++i) {
        forget();
        assistant.FillAnimationNames(kFalse);
        assistant.AnimateRandomly();
        EXPECT_EQ(assistant.NextAnimationTick, 250);
        const bool failed = dialogs.messageTexts() == std::vector<std::string> { "Error in animating assistant" };
        // Index -1 fails; 0 to 9 reach empty entries, whose play fails and fills the table again.
        if (!failed) {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(agent.callsOf("play"), std::vector<std::string> { "play CharId" });
            EXPECT_EQ(agent.callsOf("animationNames").size(), 2U);
        }
        // With no animations every fill leaves the count at −1, whichever path the draw took.
        EXPECT_EQ(assistant.AnimationCount, -1);
    }
}

TEST_F(AnimationTest, FailedPlayRefillsWithoutAMessage)
{
    // Playing Dance fails in the fake, and the failure leads to a refill with no message box.
    assistant.PlayAnimation("Dance");
    EXPECT_EQ(agent.calls, (std::vector<std::string> { "play CharId Dance", "animationNames CharId" }));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(assistant.AnimationCount, 3);
}

TEST_F(AnimationTest, StopEndsEverythingAndRests)
{
    assistant.StopCharacter();
    // The agent is told to stop and is then given RestPose.
    EXPECT_EQ(agent.calls, (std::vector<std::string> { "stop CharId", "play CharId RestPose" }));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AnimationTest, WithoutACharacterStopAndFillReport)
{
    // A harness with no character loaded, so each agent request fails.
    AppHarness fresh;
    fresh.app->assistant.StopCharacter();
    fresh.app->assistant.stopIdleAnimation();
    fresh.app->assistant.FillAnimationNames(kTrue);
    // StopCharacter and stopIdleAnimation report with the same text.
    EXPECT_EQ(fresh.fake.dialogs.messageTexts(),
        (std::vector<std::string> {
            "Error in Stopping Agent", "Error in Stopping Agent", "Error in Add or Remove Animation" }));
    // The failed fill leaves the count at 0.
    EXPECT_EQ(fresh.app->assistant.AnimationCount, 0);
}

TEST_F(AnimationTest, LoadingAnotherCharacterKeepsTheTable)
{
    assistant.FillAnimationNames(kTrue);
    // Loading Mocha after the fill leaves the table as it was.
    choose("Mocha");
    EXPECT_EQ(assistant.AnimationCount, 3);
    EXPECT_EQ(assistant.AnimationNames[1], "Read");
}
