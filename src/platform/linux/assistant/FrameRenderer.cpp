#include "platform/linux/assistant/FrameRenderer.h"

#include "platform/linux/assistant/BitmapFrame.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>

#include <mutex>
#include <optional>

namespace ombrel::linux_platform {

namespace {

struct Job
{
    const Frame *frame = nullptr;
    QByteArray svg;
    QByteArray png;
    QSize pixels;
};

} // namespace

// What the renderer and the thread drawing for it share; it outlives the renderer while a picture is drawn.
struct FrameRenderer::Queue
{
    std::mutex mutex;
    std::optional<Job> waiting;
    // The frame and size being drawn, while one is.
    const Frame *drawnFrame = nullptr;
    QSize drawnPixels;
    bool working = false;
    // Null once the renderer is gone: what is drawn then is thrown away.
    FrameRenderer *owner = nullptr;

    // Runs on a thread of the pool until nothing waits.
    void work()
    {
        for (;;) {
            Job job;
            {
                const std::lock_guard lock(mutex);
                if (!owner || !waiting) {
                    working = false;
                    return;
                }
                job = std::move(*waiting);
                waiting.reset();
                drawnFrame = job.frame;
                drawnPixels = job.pixels;
            }
            QImage picture = job.png.isEmpty() ? draw(job.svg, job.pixels) : drawBitmap(job.png, job.pixels);
            const std::lock_guard lock(mutex);
            drawnFrame = nullptr;
            if (owner) {
                QMetaObject::invokeMethod(
                    owner,
                    [owner = owner, frame = job.frame, pixels = job.pixels, picture = std::move(picture)] {
                        if (owner->onDrawn)
                            owner->onDrawn(frame, pixels, picture);
                    },
                    Qt::QueuedConnection);
            }
        }
    }
};

FrameRenderer::FrameRenderer(QObject *parent)
    : QObject(parent)
    , m_queue(std::make_shared<Queue>())
{
    m_queue->owner = this;
}

FrameRenderer::~FrameRenderer()
{
    const std::lock_guard lock(m_queue->mutex);
    m_queue->owner = nullptr;
    m_queue->waiting.reset();
}

void FrameRenderer::request(const Frame &frame, QSize pixels)
{
    const std::lock_guard lock(m_queue->mutex);
    if (m_queue->drawnFrame == &frame && m_queue->drawnPixels == pixels) {
        // Already under way; whatever waited is no longer wanted.
        m_queue->waiting.reset();
        return;
    }
    m_queue->waiting = Job { &frame, frame.svg, frame.png, pixels };
    if (!m_queue->working) {
        m_queue->working = true;
        QThreadPool::globalInstance()->start([queue = m_queue] { queue->work(); });
    }
}

QImage FrameRenderer::draw(const QByteArray &svg, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(svg);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return image;
}

} // namespace ombrel::linux_platform
