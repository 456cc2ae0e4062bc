#pragma once

#include "platform/linux/assistant/CharacterData.h"
#include "platform/linux/assistant/FrameRenderer.h"

#include <QBitmap>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <list>
#include <unordered_map>

namespace ombrel::linux_platform {

// The window a character lives in: frameless, see-through, above other windows, never in the taskbar and
// never taking the focus. Shaped by the picture's own outline, so it also looks right without a compositor.
// On Wayland the compositor places it and moves it when dragged; where it ends up is not known here.
class CharacterWindow final : public QWidget
{
public:
    CharacterWindow(const CharacterData &character, const QString &objectName);

    // Shows this frame's picture: at once when it is drawn already, otherwise once it is (the picture shown
    // before stays until then). Drawn pictures are kept while they fit kDrawnBudgetBytes; beyond it the least
    // recently shown are dropped and drawn again when needed.
    void showFrame(const Frame &frame);
    static constexpr qsizetype kDrawnBudgetBytes = 24 * 1024 * 1024;
    // What the drawn pictures kept now take, in bytes.
    qsizetype drawnBytes() const { return m_drawnBytes; }
    // The frame whose picture is shown; null until the first picture is drawn.
    const Frame *currentFrame() const { return m_current; }
    // A picture drawn away from the event loop was shown.
    std::function<void()> onPictureShown;

    // The user let go of the character after moving it: button, shift state, position.
    std::function<void(int, int, int, int)> onDragged;
    // The user asked for the command menu at this screen position.
    std::function<void(QPoint)> onMenuRequested;
    // The window moved (by drag or by the program).
    std::function<void()> onMoved;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    struct Rendered
    {
        QPixmap pixmap;
        QBitmap mask;
        qsizetype bytes = 0;
        std::list<const Frame *>::iterator recent;
    };
    const Rendered *render(const Frame &frame);
    void pictureDrawn(const Frame *frame, QSize pixels, const QImage &picture);
    QSize pixelSize();
    void dropRendered();

    const CharacterData &m_character;
    FrameRenderer *const m_renderer;
    std::unordered_map<const Frame *, Rendered> m_rendered;
    // Most recently shown first.
    std::list<const Frame *> m_recent;
    qsizetype m_drawnBytes = 0;
    qreal m_renderedRatio = 1.0;
    const Frame *m_current = nullptr;
    // The frame last asked for, shown once its picture is drawn.
    const Frame *m_wanted = nullptr;
    QPoint m_pressOffset;
    QPoint m_pressAt;
    const bool m_compositorPlaces;
    bool m_pressed = false;
    bool m_dragging = false;
};

} // namespace ombrel::linux_platform
