/*
 * Plays a character's animations one after another in a preview window, driven by one single-shot
 * timer. startAnimation resets the frame and elapsed time and labels the animation. showFrame
 * draws the frame, caches it and arms the timer for the frame's duration. advance then either
 * follows the frame's next link or pauses before moving on to the following animation, wrapping
 * after the last.
 */
#include "platform/linux/character/CharacterPreview.h"

#include "platform/linux/characterfiles/BitmapFrame.h"
#include "platform/linux/stage/FrameRenderer.h"

#include <QVBoxLayout>

namespace ombrel::linux_platform {

namespace {

// How long an animation that goes on by itself is shown before the next one.
constexpr int kLongestMs = 4000;
// Pause on the last frame between two animations.
constexpr int kRestBetweenMs = 400;

} // namespace

CharacterPreview::CharacterPreview(const CharacterData &character)
    : m_character(character)
    , m_picture(new QLabel(this))
    , m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("characterPreview"));
    setWindowTitle(QStringLiteral("%1 (preview)").arg(character.name));
    m_picture->setObjectName(QStringLiteral("previewPicture"));
    m_picture->setFixedSize(character.width, character.height);
    m_caption->setObjectName(QStringLiteral("previewAnimation"));
    m_caption->setAlignment(Qt::AlignCenter);
    auto *const layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 0, Qt::AlignCenter);
    layout->addWidget(m_caption);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CharacterPreview::advance);
    // Playing starts as soon as the window is built.
    startAnimation(0);
}

void CharacterPreview::startAnimation(std::size_t index)
{
    // Wraps past the last animation: with 3 animations, index 3 becomes 0 and the caption reads
    // "(1 of 3)".
    m_animation = index % m_character.animations.size();
    m_frame = 0;
    m_elapsedMs = 0;
    const Animation &animation = m_character.animations[m_animation];
    m_caption->setText(
        QStringLiteral("%1 (%2 of %3)").arg(animation.name).arg(m_animation + 1).arg(m_character.animations.size()));
    showFrame();
}

void CharacterPreview::showFrame()
{
    const Frame &frame = m_character.animations[m_animation].frames[static_cast<std::size_t>(m_frame)];
    // Frames are drawn once and kept by address, so a looping animation reuses its pixmaps. The
    // character data is held by const reference, so the addresses stay the same while the preview
    // lives.
    auto drawn = m_drawn.find(&frame);
    if (drawn == m_drawn.end()) {
        const QSize pixels(m_character.width, m_character.height);
        // A frame with PNG data is drawn as a bitmap; otherwise its SVG is rendered at the
        // character's size.
        const QImage picture
            = frame.png.isEmpty() ? FrameRenderer::draw(frame.svg, pixels) : drawBitmap(frame.png, pixels);
        drawn = m_drawn.emplace(&frame, QPixmap::fromImage(picture)).first;
    }
    m_picture->setPixmap(drawn->second);
    // Counted when the frame is shown. A loop of 500 ms frames reaches 4000 with the eighth frame,
    // so the next advance pauses instead of looping on.
    m_elapsedMs += frame.durationMs;
    m_timer.start(frame.durationMs);
}

void CharacterPreview::advance()
{
    if (m_between) {
        m_between = false;
        startAnimation(m_animation + 1);
        return;
    }
    const Animation &animation = m_character.animations[m_animation];
    const int next = animation.frames[static_cast<std::size_t>(m_frame)].next;
    // Either the animation ends by itself, or it has played at least kLongestMs and is cut off. In
    // both cases the current frame stays shown during the pause.
    if (next == Frame::kRest || m_elapsedMs >= kLongestMs) {
        // A short pause on the last frame, then the next animation.
        m_between = true;
        m_timer.start(kRestBetweenMs);
        return;
    }
    m_frame = next;
    showFrame();
}

} // namespace ombrel::linux_platform
