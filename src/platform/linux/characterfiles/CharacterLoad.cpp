/*
 * Reads a character file on a thread started by the constructor, and lets the caller wait for the
 * result in one of two ways. wait runs an event loop that keeps non-input events flowing; waitHere
 * simply blocks. The thread and the object share one State through a shared_ptr, guarded by its
 * mutex. The thread stores the data or the error, sets finished, and wakes both kinds of waiter.
 */
#include "platform/linux/characterfiles/CharacterLoad.h"

#include "platform/Types.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"

#include <QEventLoop>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace ombrel::linux_platform {

struct CharacterLoad::State
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    // Left empty when reading threw; error then holds the message.
    std::optional<CharacterData> data;
    std::string error;
    // The loop waiting for the end of the check, while one does.
    QEventLoop *waiting = nullptr;
};

CharacterLoad::CharacterLoad(const QString &path)
    : m_state(std::make_shared<State>())
{
    m_thread = std::thread([state = m_state, path] {
        std::optional<CharacterData> data;
        std::string error;
        try {
            data = CharacterFileReader::readFile(path);
        } catch (const std::exception &failure) {
            error = failure.what();
        }
        const std::lock_guard lock(state->mutex);
        state->data = std::move(data);
        state->error = std::move(error);
        state->finished = true;
        state->done.notify_all();
        // Done under the lock, so wait either sees finished or has already registered its loop;
        // the quit is queued because it runs on this thread, not the loop's.
        if (state->waiting)
            QMetaObject::invokeMethod(state->waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
}

CharacterLoad::~CharacterLoad()
{
    // Destruction blocks until the read has ended, even if no one waited.
    m_thread.join();
}

CharacterData CharacterLoad::wait()
{
    QEventLoop loop;
    bool waiting = false;
    {
        const std::lock_guard lock(m_state->mutex);
        waiting = !m_state->finished;
        if (waiting)
            m_state->waiting = &loop;
    }
    if (waiting) {
        // The user's clicks and keys wait for the end, so that a second load cannot begin inside this one.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        const std::lock_guard lock(m_state->mutex);
        // Cleared before the loop goes out of scope, so the thread cannot reach a destroyed loop.
        m_state->waiting = nullptr;
        // Only the end of the program leaves the loop otherwise.
        if (!m_state->finished)
            throw PlatformError("the program ended while the character file was checked");
    }
    if (!m_state->data)
        throw PlatformError(m_state->error);
    return std::move(*m_state->data);
}

const CharacterData &CharacterLoad::waitHere()
{
    std::unique_lock lock(m_state->mutex);
    // The predicate covers wake-ups that arrive before finished is set.
    m_state->done.wait(lock, [this] { return m_state->finished; });
    if (!m_state->data)
        throw PlatformError(m_state->error);
    // The reference stays valid while this CharacterLoad exists.
    return *m_state->data;
}

} // namespace ombrel::linux_platform
