#pragma once

#include "platform/linux/cd/DiscSurvey.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ombrel::linux_platform {

// Watches one drive or image on a thread of its own, so that nobody else waits for the drive: once a
// period it asks whether a disc is in and which one, reads a newly inserted disc once, and moves the tray
// on request. The latest answer is there to be read at any time.
class DriveWatch final
{
public:
    // How the drive is reached; each may block.
    struct Access
    {
        // Which disc is in (DiscIdentity), nothing when none can be read.
        std::function<std::optional<std::string>()> identify;
        // Reads the disc (surveyDisc).
        std::function<DiscState()> survey;
        // Moves the tray; false when it did not move.
        std::function<bool(bool open)> moveDoor;
        // Told of each new answer on the watch's thread just before it can be read; may be empty.
        std::function<void(const DiscState &)> changing;
    };

    DriveWatch(Access access, std::chrono::milliseconds period);
    ~DriveWatch();
    DriveWatch(const DriveWatch &) = delete;
    DriveWatch &operator=(const DriveWatch &) = delete;

    // What was last learned; Presence::Unknown until the first answer.
    DiscState latest() const;
    // Asks for the tray to move; then told, on the watch's thread, whether it moved.
    void requestDoor(bool open, std::function<void(bool moved)> done = {});
    // Surveys done since the start.
    int surveys() const;

private:
    struct DoorRequest
    {
        bool open;
        std::function<void(bool)> done;
    };
    void run();
    void publish(const DiscState &state);

    Access m_access;
    std::chrono::milliseconds m_period;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    DiscState m_latest;
    std::deque<DoorRequest> m_doors;
    int m_surveys = 0;
    std::uint64_t m_insertions = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace ombrel::linux_platform
