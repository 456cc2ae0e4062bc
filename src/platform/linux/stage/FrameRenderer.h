#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QSize>

#include <functional>
#include <memory>

namespace ombrel::linux_platform {

// Draws the pictures of frames away from the event loop's thread, so that however long a picture takes, the
// tick, the alarm and the signals are handled meanwhile. One picture is drawn at a time; a request made while
// one is drawn waits, and a later request takes its place. Destroying the renderer never waits: a picture
// under way is finished and thrown away, and the application waits for it when it ends.
class FrameRenderer final : public QObject
{
public:
    explicit FrameRenderer(QObject *parent = nullptr);
    ~FrameRenderer() override;

    // A drawn picture with what of it is seen and clicked, both ready for the window as they are.
    struct Drawn
    {
        // At the pixel density asked for, which it carries.
        QImage picture;
        // In logical pixels: where the picture is at least a quarter opaque.
        QRegion outline;
    };

    // Asks for the frame's picture at this size in pixels, for a window of the logical size. The frame is only
    // a name for the answer: its picture is copied, and the frame need not outlive the request.
    void request(const Frame &frame, QSize pixels, QSize logical);
    // Told on this object's thread, from the event loop, when a requested picture is drawn.
    std::function<void(const Frame *frame, QSize pixels, const Drawn &drawn)> onDrawn;

    // Draws a picture on the calling thread: transparent where the picture puts nothing, its view box
    // fitted into the size and centred.
    static QImage draw(const QByteArray &svg, QSize pixels);
    // The part of the picture, scaled to the logical size, that is at least a quarter opaque. Without a
    // compositor the window shows nothing of what lies behind it, so fainter pixels would come out dark.
    // A picture of many small specks is outlined in squares of a few pixels, so that the outline stays a
    // few thousand rectangles however the picture is drawn.
    static QRegion outlineOf(const QImage &picture, QSize logical);
    static constexpr int kMaxOutlineRects = 8192;

private:
    struct Queue;
    const std::shared_ptr<Queue> m_queue;
};

} // namespace ombrel::linux_platform
