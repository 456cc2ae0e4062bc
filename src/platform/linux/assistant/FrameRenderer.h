#pragma once

#include "platform/linux/assistant/CharacterData.h"

#include <QImage>
#include <QObject>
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

    // Asks for the frame's picture at this size in pixels. The frame is only a name for the answer: its
    // picture is copied, and the frame need not outlive the request.
    void request(const Frame &frame, QSize pixels);
    // Told on this object's thread, from the event loop, when a requested picture is drawn.
    std::function<void(const Frame *frame, QSize pixels, const QImage &picture)> onDrawn;

    // Draws a picture on the calling thread: transparent where the picture puts nothing, its view box
    // fitted into the size and centred.
    static QImage draw(const QByteArray &svg, QSize pixels);

private:
    struct Queue;
    const std::shared_ptr<Queue> m_queue;
};

} // namespace ombrel::linux_platform
