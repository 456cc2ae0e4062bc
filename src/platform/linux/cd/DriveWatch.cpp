/*
 * Polls one drive on its own thread. m_mutex guards the tray queue, the latest state, the counts
 * and the stop flag. The drive itself is reached with the lock released, so latest(), surveys()
 * and requestDoor() never wait for it.
 */
#include "platform/linux/cd/DriveWatch.h"

#include "platform/linux/base/LinuxLog.h"

namespace ombrel::linux_platform {

// m_thread is declared last, so the thread starts only after every other member is built.
DriveWatch::DriveWatch(Access access, std::chrono::milliseconds period)
    : m_access(std::move(access))
    , m_period(period)
    , m_thread([this] { run(); })
{
}

DriveWatch::~DriveWatch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

DiscState DriveWatch::latest() const
{
    std::lock_guard lock(m_mutex);
    return m_latest;
}

int DriveWatch::surveys() const
{
    std::lock_guard lock(m_mutex);
    return m_surveys;
}

void DriveWatch::requestDoor(bool open, std::function<void(bool moved)> done)
{
    {
        std::lock_guard lock(m_mutex);
        m_doors.push_back({ open, std::move(done) });
    }
    m_wake.notify_all();
}

void DriveWatch::publish(const DiscState &state)
{
    // changing is called before m_latest is stored, so whoever it notifies learns of the new
    // insertion before latest() can return it.
    if (m_access.changing)
        m_access.changing(state);
    std::lock_guard lock(m_mutex);
    m_latest = state;
}

void DriveWatch::run()
{
    std::optional<std::string> seen;
    bool answered = false;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Queued tray moves run before the next poll, each with the lock released while the tray
        // moves.
        if (!m_doors.empty()) {
            DoorRequest door = std::move(m_doors.front());
            m_doors.pop_front();
            lock.unlock();
            const bool moved = m_access.moveDoor(door.open);
            if (door.done)
                door.done(moved);
            lock.lock();
            continue;
        }
        lock.unlock();
        const std::optional<std::string> identity = m_access.identify();
        if (!identity) {
            // "No disc" is published once when a disc goes away, and once at start before any
            // answer; later empty polls publish nothing.
            if (seen || !answered) {
                DiscState none;
                none.presence = DiscState::Presence::None;
                none.problem = "no disc";
                publish(none);
                qCDebug(lcCd) << "no disc";
            }
        } else if (identity != seen) {
            // A disc not read before: its table of contents and folders are read once.
            DiscState state = m_access.survey();
            state.insertion = ++m_insertions;
            publish(state);
            qCDebug(lcCd) << "disc read:" << state.videoFiles.size() << "video files" << state.problem.c_str();
            lock.lock();
            // The count rises only after the state is published, so a caller that sees it rise
            // reads the new state from latest().
            ++m_surveys;
            lock.unlock();
        }
        seen = identity;
        answered = true;
        lock.lock();
        m_wake.wait_for(lock, m_period, [this] { return m_stopping || !m_doors.empty(); });
    }
}

} // namespace ombrel::linux_platform
