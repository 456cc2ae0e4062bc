#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

#include <QTimer>

#include <functional>

namespace ombrel::linux_platform {

class CharacterWindow;

// Plays one animation at a time in the character's window: each frame for its time, then the frame it
// names, until one ends in the rest pose. A frame's sound effect is asked for only while the window is seen.
class FramePlayer final
{
public:
    // ended: the animation reached the rest pose by itself. effect: a frame shown wants this sound heard.
    FramePlayer(const CharacterData &character, CharacterWindow &window, std::function<void()> ended,
        std::function<void(const SoundRecipe &)> effect);
    FramePlayer(const FramePlayer &) = delete;
    FramePlayer &operator=(const FramePlayer &) = delete;

    void play(const Animation &animation);
    // Ends the animation where it is; the window keeps the frame it shows.
    void stop();
    bool playing() const { return m_playing != nullptr; }
    void setSoundEffectsOn(bool on) { m_soundEffectsOn = on; }
    // Shows the first frame of the rest pose.
    void showRest();

private:
    void showFrame(int index);
    void nextFrame();

    const CharacterData &m_character;
    CharacterWindow &m_window;
    const std::function<void()> m_ended;
    const std::function<void(const SoundRecipe &)> m_effect;
    QTimer m_timer;
    const Animation *m_playing = nullptr;
    int m_index = 0;
    bool m_soundEffectsOn = true;
};

} // namespace ombrel::linux_platform
