#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <map>

namespace ombrel::linux_platform {

// A window of its own that plays each of a character's animations in turn, its name shown beneath, so that a
// maker sees the character before installing it.
class CharacterPreview final : public QWidget
{
public:
    explicit CharacterPreview(const CharacterData &character);

private:
    void startAnimation(std::size_t index);
    void showFrame();
    void advance();

    const CharacterData &m_character;
    QLabel *const m_picture;
    QLabel *const m_caption;
    QTimer m_timer;
    std::map<const Frame *, QPixmap> m_drawn;
    std::size_t m_animation = 0;
    int m_frame = 0;
    // How long this animation has played: one that loops is left after a while.
    int m_elapsedMs = 0;
    // Pausing on the last frame before the next animation.
    bool m_between = false;
};

} // namespace ombrel::linux_platform
