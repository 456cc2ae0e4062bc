/*
 * Tests CharacterRequests, a queue whose callback starts one request at a time from the event
 * loop, and the next one only after done(). It also counts the sentences waiting, drops queued
 * animations and clears everything.
 */
#include "platform/linux/character/CharacterRequests.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>
#include <vector>

namespace ombrel::linux_platform {
namespace {

using Kind = CharacterRequest::Kind;

constexpr int kDeadlineMs = 15000;

// A request of the given kind with its other two fields empty.
CharacterRequest request(Kind kind)
{
    return { kind, {}, nullptr };
}

// Ten turns of processEvents let posted work run, so a request that would wrongly begin does so
// before the next check.
void turnEventLoop()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// For each kind in turn: wait for it to begin, turn the event loop to show that the next does not
// begin on its own, then call done().
TEST(CharacterRequests, EachBeginsFromTheEventLoopInOrderOnceTheOneBeforeIsDone)
{
    std::vector<Kind> begun;
    CharacterRequests requests([&](const CharacterRequest &started) { begun.push_back(started.kind); });
    requests.add(request(Kind::Show));
    requests.add(request(Kind::Play));
    requests.add(request(Kind::Speak));
    EXPECT_TRUE(begun.empty()) << "a request began inside the call that added it";
    const std::vector<Kind> order { Kind::Show, Kind::Play, Kind::Speak };
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return begun.size() == i + 1; }, kDeadlineMs));
        turnEventLoop();
        EXPECT_EQ(begun.size(), i + 1) << "the next began before this one was done";
        EXPECT_EQ(begun.back(), order[i]);
        EXPECT_EQ(requests.current(), order[i]);
        requests.done();
    }
    EXPECT_TRUE(requests.idle());
}

TEST(CharacterRequests, RequestsDoneAtOnceAllBeginInOneTurn)
{
    int begun = 0;
    // Declared before the queue and filled in after it, because calling requests.done() needs the
    // queue that the callback is given to.
    std::function<void()> done;
    CharacterRequests requests([&](const CharacterRequest &) {
        ++begun;
        done();
    });
    done = [&] { requests.done(); };
    for (int i = 0; i < 4; ++i)
        requests.add(request(Kind::Hide));
    ASSERT_TRUE(QTest::qWaitFor([&] { return begun == 4; }, kDeadlineMs));
    EXPECT_TRUE(requests.idle());
}

TEST(CharacterRequests, SentencesWaitingCountsQueuedAndCurrentSentences)
{
    CharacterRequests requests([](const CharacterRequest &) {});
    // Show and Hide never count; a Speak counts whether it is queued or current. With Play, Speak,
    // Speak begun, Play is current and two Speaks wait, giving 2. With dropAnimations, both Plays
    // leave and the two Speaks remain.
    const struct
    {
        std::vector<Kind> added;
        bool beginFirst;
        bool dropAnimations;
        int expected;
    } cases[] = {
        { {}, false, false, 0 },
        { { Kind::Speak, Kind::Play, Kind::Speak }, false, false, 2 },
        { { Kind::Speak, Kind::Play, Kind::Speak }, true, false, 2 },
        { { Kind::Play, Kind::Speak, Kind::Speak }, true, false, 2 },
        { { Kind::Show, Kind::Hide }, true, false, 0 },
        { { Kind::Play, Kind::Speak, Kind::Play, Kind::Speak }, false, true, 2 },
    };
    for (const auto &c : cases) {
        // The same queue serves every case, so it is emptied first to keep one case's requests out
        // of the next.
        requests.clear();
        for (Kind kind : c.added)
            requests.add(request(kind));
        if (c.beginFirst) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return requests.current().has_value(); }, kDeadlineMs));
        }
        if (c.dropAnimations)
            requests.dropAnimations();
        EXPECT_EQ(requests.sentencesWaiting(), c.expected) << c.added.size() << " requests";
    }
}

// The first Play begins. dropAnimations removes the two queued Plays but not the current one, so
// two done() calls begin Speak and then Hide. A Speak added and cleared before the loop turns
// never begins.
TEST(CharacterRequests, DroppedAnimationsLeaveTheRestInOrderAndClearLeavesNothing)
{
    std::vector<Kind> begun;
    CharacterRequests requests([&](const CharacterRequest &started) { begun.push_back(started.kind); });
    for (Kind kind : { Kind::Play, Kind::Speak, Kind::Play, Kind::Hide, Kind::Play })
        requests.add(request(kind));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !begun.empty(); }, kDeadlineMs));
    // The animation under way is not the queue's to end.
    requests.dropAnimations();
    EXPECT_EQ(requests.current(), Kind::Play);
    for (int i = 0; i < 2; ++i) {
        requests.done();
        ASSERT_TRUE(QTest::qWaitFor([&] { return begun.size() == std::size_t(i) + 2; }, kDeadlineMs));
    }
    EXPECT_EQ(begun, (std::vector<Kind> { Kind::Play, Kind::Speak, Kind::Hide }));

    requests.add(request(Kind::Speak));
    requests.clear();
    EXPECT_TRUE(requests.idle());
    EXPECT_EQ(requests.sentencesWaiting(), 0);
    turnEventLoop();
    EXPECT_EQ(begun.size(), 3u) << "a cleared request began";
}

} // namespace
} // namespace ombrel::linux_platform
