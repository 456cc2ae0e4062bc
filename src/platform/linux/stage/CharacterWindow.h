#pragma once

#include "platform/linux/characterfiles/CharacterData.h"
#include "platform/linux/stage/FrameRenderer.h"
#include "platform/linux/stage/ScreenPlacement.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

namespace ombrel::linux_platform {

class LayerSurface;
class WindowOutline;

// The window a character lives in: frameless, see-through, above other windows, never in the taskbar and
// never taking the focus. Only the picture's own outline is seen and clicked, so it also looks right without
// a compositor and clicks beside the character reach what lies below.
// Where the program places its windows (X11), the window goes where it is asked to, moved the least into
// the part of the screen that panels leave free. On Wayland the window keeps room above the picture for the
// balloon, as much as the screen leaves. Where the compositor offers the layer shell, the window is drawn on
// a layer surface that the program places as on X11; elsewhere the compositor places it and moves it when
// dragged, and where it ends up is not known here.
class CharacterWindow final : public QWidget
{
public:
    // largestBalloon: the room to keep above the picture, inside the window, for a balloon drawn there.
    CharacterWindow(const CharacterData &character, const QString &objectName, QSize largestBalloon = QSize());
    ~CharacterWindow() override;
    CharacterWindow(const CharacterWindow &) = delete;
    CharacterWindow &operator=(const CharacterWindow &) = delete;

    // Shows this frame's picture: at once when it is drawn already, otherwise once it is (the picture shown
    // before stays until then). Drawn pictures are kept while they fit kDrawnBudgetBytes; beyond it the least
    // recently shown are dropped and drawn again when needed.
    void showFrame(const Frame &frame);
    static constexpr qsizetype kDrawnBudgetBytes = qsizetype { 24 } * 1024 * 1024;
    // What the drawn pictures kept now take, in bytes.
    qsizetype drawnBytes() const { return m_drawnBytes; }
    // The character drawn; its frames are the ones shown.
    const CharacterData &character() const { return m_character; }
    // The frame whose picture is shown; null until the first picture is drawn.
    const Frame *currentFrame() const { return m_current; }
    // A picture drawn away from the event loop was shown.
    std::function<void()> onPictureShown;
    // Where the picture is drawn, in the window's coordinates.
    QRect pictureRect() const { return QRect(m_origin, QSize(m_character.width, m_character.height)); }
    // The room above the picture for a balloon drawn inside the window.
    QSize balloonRoom() const { return m_balloonRoom; }
    // Drawn on a layer surface, placed by the program.
    bool onLayerSurface() const { return m_layer != nullptr; }
    // Where the window stands: on a layer surface, relative to the part of the screen panels leave free.
    QPoint windowAt() const;

    // The position asked for, kept as asked (the never-dragged corner -1, -1 too) until a drag puts the
    // window elsewhere; the window itself stands inside the free part of the screen.
    QPoint position() const { return m_position; }
    void setPosition(QPoint position);

    // The user let go of the character after moving it: button, shift state, position.
    std::function<void(int, int, int, int)> onDragged;
    // The user asked for the command menu at this screen position.
    std::function<void(QPoint)> onMenuRequested;
    // The window moved (by drag or by the program).
    std::function<void()> onMoved;

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // As the drawing thread made it: nothing of it is worked out again here.
    struct Rendered
    {
        QImage picture;
        QRegion outline;
        qsizetype bytes = 0;
        std::list<const Frame *>::iterator recent;
    };
    const Rendered *render(const Frame &frame);
    void pictureDrawn(const Frame *frame, QSize pixels, const FrameRenderer::Drawn &drawn);
    void showPicture(const Frame &frame, const Rendered &rendered);
    QSize pixelSize();
    void dropRendered();
    // Moves the window to where the position puts it on the screens as they are now.
    void place();
    void moveWindow(QPoint to);
    void followScreens();
    // Sizes the window to the picture and the balloon's room that the screen leaves.
    void fitToScreen();
    std::vector<ScreenArea> screenAreas() const;
    void pressed(Qt::MouseButton button, QPoint global);
    void moved(QPoint global);
    void released(Qt::MouseButton button, QPoint global, int shift);
    void redrawLater();
    void redrawLayer();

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
    const QSize m_largestBalloon;
    QSize m_balloonRoom;
    QPoint m_origin;
    WindowOutline *const m_outline;
    std::unique_ptr<LayerSurface> m_layer;
    QPoint m_layerAt;
    QRegion m_clickable;
    QTimer m_redraw;
    QPoint m_position;
    // The screens as they were when a drag began, looked up once for all its moves.
    std::vector<ScreenArea> m_dragScreens;
    QPoint m_pressOffset;
    QPoint m_pressAt;
    bool m_compositorPlaces = false;
    bool m_pressed = false;
    bool m_dragging = false;
};

} // namespace ombrel::linux_platform
