#pragma once

#include "platform/linux/characterfiles/CharacterData.h"
#include "platform/linux/speech/SpeechMarkup.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

namespace ombrel::linux_platform {

// One thing asked of a character.
struct CharacterRequest
{
    enum class Kind
    {
        Show,
        Hide,
        Speak,
        Play
    } kind;
    SpokenSentence sentence;
    const Animation *animation = nullptr;
};

// The requests a character carries out one after another. Adding one returns at once: it begins from the
// event loop, so a caller never waits for the character, and the next begins only once the one before is done.
class CharacterRequests final
{
public:
    explicit CharacterRequests(std::function<void(const CharacterRequest &)> begin);
    CharacterRequests(const CharacterRequests &) = delete;
    CharacterRequests &operator=(const CharacterRequests &) = delete;

    void add(CharacterRequest request);
    // The request under way is done; the next one begins from the event loop.
    void done();
    // Drops every queued request and forgets the one under way.
    void clear();
    // Drops the queued animations; the rest keep their order.
    void dropAnimations();

    bool idle() const { return !m_current && m_queue.empty(); }
    // What kind the request under way is.
    std::optional<CharacterRequest::Kind> current() const { return m_current; }
    // Sentences queued, and the one being said.
    int sentencesWaiting() const;

private:
    void next();

    const std::function<void(const CharacterRequest &)> m_begin;
    std::deque<CharacterRequest> m_queue;
    std::optional<CharacterRequest::Kind> m_current;
    QTimer m_next;
};

} // namespace ombrel::linux_platform
