/*
 * Runs a character's requests strictly one at a time. add queues a request, and a zero-interval
 * single-shot timer calls next from the event loop. next hands the front request to the begin
 * callback and records its kind as current until done is called. done clears the current kind and
 * restarts the timer when more requests wait.
 */
#include "platform/linux/character/CharacterRequests.h"

#include <algorithm>
#include <utility>

namespace ombrel::linux_platform {

CharacterRequests::CharacterRequests(std::function<void(const CharacterRequest &)> begin)
    : m_begin(std::move(begin))
{
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    QObject::connect(&m_next, &QTimer::timeout, [this] { next(); });
}

void CharacterRequests::add(CharacterRequest request)
{
    m_queue.push_back(std::move(request));
    // Only when nothing is under way; otherwise the later done starts the timer.
    if (!m_current)
        m_next.start();
}

void CharacterRequests::done()
{
    m_current.reset();
    if (!m_queue.empty())
        m_next.start();
}

void CharacterRequests::clear()
{
    m_queue.clear();
    // The timer is left running; if it fires, next finds the queue empty and does nothing.
    m_current.reset();
}

void CharacterRequests::dropAnimations()
{
    std::erase_if(
        m_queue, [](const CharacterRequest &request) { return request.kind == CharacterRequest::Kind::Play; });
}

int CharacterRequests::sentencesWaiting() const
{
    const auto isSentence
        = [](const CharacterRequest &request) { return request.kind == CharacterRequest::Kind::Speak; };
    const auto queued = std::count_if(m_queue.begin(), m_queue.end(), isSentence);
    // The request under way counts as one more when it is a sentence.
    return static_cast<int>(queued) + (m_current == CharacterRequest::Kind::Speak ? 1 : 0);
}

// A request that is done at once lets the next begin in the same turn of the event loop.
void CharacterRequests::next()
{
    // The loop goes on only when begin called done within the call, clearing m_current.
    while (!m_current && !m_queue.empty()) {
        const CharacterRequest request = std::move(m_queue.front());
        m_queue.pop_front();
        m_current = request.kind;
        m_begin(request);
    }
}

} // namespace ombrel::linux_platform
