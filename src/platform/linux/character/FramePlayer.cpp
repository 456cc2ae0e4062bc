/*
 * Steps through an animation's frames on a precise single-shot timer. play shows frame 0, and each
 * timeout follows the current frame's next index. A frame whose next is kRest ends playback, shows
 * the rest pose and calls ended. stop only halts the timer, so ended is not called for a stopped
 * animation.
 */
#include "platform/linux/character/FramePlayer.h"

#include "platform/linux/stage/CharacterWindow.h"

#include <utility>

namespace ombrel::linux_platform {

FramePlayer::FramePlayer(const CharacterData &character, CharacterWindow &window, std::function<void()> ended,
    std::function<void(const SoundRecipe &)> effect)
    : m_character(character)
    , m_window(window)
    , m_ended(std::move(ended))
    , m_effect(std::move(effect))
{
    m_timer.setSingleShot(true);
    // A precise timer keeps frame durations close to millisecond accuracy.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { nextFrame(); });
}

void FramePlayer::play(const Animation &animation)
{
    m_playing = &animation;
    showFrame(0);
}

void FramePlayer::stop()
{
    m_timer.stop();
    m_playing = nullptr;
}

void FramePlayer::showRest()
{
    // Nothing is shown if the character has no rest-pose animation.
    if (const Animation *rest = m_character.animation(kRestPose))
        m_window.showFrame(rest->frames.front());
}

void FramePlayer::showFrame(int index)
{
    m_index = index;
    const Frame &frame = m_playing->frames[static_cast<std::size_t>(index)];
    m_window.showFrame(frame);
    // A sound is asked for only when effects are on, the frame names a sound and the window is
    // visible; an unknown sound name is ignored.
    if (m_soundEffectsOn && !frame.sound.isEmpty() && m_window.isVisible()) {
        if (const SoundRecipe *recipe = m_character.sound(frame.sound))
            m_effect(*recipe);
    }
    m_timer.start(frame.durationMs);
}

void FramePlayer::nextFrame()
{
    // A timeout after stop finds no animation and does nothing.
    if (!m_playing)
        return;
    const int next = m_playing->frames[static_cast<std::size_t>(m_index)].next;
    if (next == Frame::kRest) {
        // Cleared before ended is called, so the callback may start another animation with play.
        m_playing = nullptr;
        showRest();
        m_ended();
        return;
    }
    showFrame(next);
}

} // namespace ombrel::linux_platform
