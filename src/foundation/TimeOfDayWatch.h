#pragma once

#include <cstdint>
#include <optional>

namespace ombrel {

// The longest the clock may move on between two looks with the times of day it passed still done late: a held
// second, a late timer. After a longer jump (a suspend, the clock set forward) what it passed is not done.
inline constexpr std::int64_t kLongestCatchUpSeconds = 60;

// Watches the clock for a duty at times of day, look after look (one a tick): which time it passed since the
// last look, so that a held second or a late timer does not skip a duty, and which it has done, so that a
// clock set back over a time does not do it twice.
class TimeOfDayWatch final
{
public:
    static constexpr int kSecondsPerDay = 24 * 60 * 60;

    // How a look found one time of day.
    enum class Seen
    {
        No, // not passed since the last look
        Now, // this very second
        Late, // passed between the last look and this one, by a short jump: to be done now
        Missed, // passed during a jump too long to catch up on
    };

    // Starts afresh: a time passed before nowSecond (since the epoch) does not count, and none is done.
    void restart(std::int64_t nowSecond);
    // Looks at the clock: nowSecond since the epoch, nowOfDay the local clock's second of the day.
    void look(std::int64_t nowSecond, int nowOfDay);
    // How the last look found the time of day (a second of the day), and how many seconds ago it passed.
    Seen seen(int timeOfDay, std::int64_t *secondsAgo = nullptr) const;
    // The seconds the clock moved on between the last two looks; negative when it was set back.
    std::int64_t jump() const { return m_jump; }
    // True when the clock moved on too far between the last two looks to catch up on what it passed.
    bool longJump() const { return m_jump - 1 > kLongestCatchUpSeconds; }

    // Records the time of day (the last look found Now or Late) as done; false when it was done already for
    // this very passing, as after a clock set back over it.
    [[nodiscard]] bool firstTime(int timeOfDay);

    static int secondOfDay(int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; }

private:
    std::optional<std::int64_t> m_last;
    std::int64_t m_now = 0;
    int m_nowOfDay = 0;
    std::int64_t m_jump = 0;
    // The last time of day done, and the second (since the epoch) it was due.
    std::optional<int> m_doneOfDay;
    std::int64_t m_doneDue = 0;
};

} // namespace ombrel
