#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

#include <QString>

#include <memory>
#include <thread>

namespace ombrel::linux_platform {

// A character file read and checked on a thread of its own, from the moment this is made: reading a file of
// the largest size and measuring every picture takes up to about a second, which the event loop's thread must
// not stand still for.
class CharacterLoad final
{
public:
    explicit CharacterLoad(const QString &path);
    // Waits for the thread: a check under way is finished first.
    ~CharacterLoad();
    CharacterLoad(const CharacterLoad &) = delete;
    CharacterLoad &operator=(const CharacterLoad &) = delete;

    // Handles events, all but the user's input, until the file is read and checked; returns what was read.
    // Throws PlatformError when the file is refused, or when the program ends meanwhile.
    CharacterData wait();
    // The same without handling events: the thread stands still until the check is done.
    const CharacterData &waitHere();

private:
    struct State;
    const std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace ombrel::linux_platform
