#include "platform/linux/stage/FrameRenderer.h"

#include "platform/linux/characterfiles/BitmapFrame.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace ombrel::linux_platform {

namespace {

struct Job
{
    const Frame *frame = nullptr;
    QByteArray svg;
    QByteArray png;
    QSize pixels;
    QSize logical;
};

// The lowest alpha that counts as seen.
constexpr int kSeenAlpha = 64;

// Whether any pixel of the square of cells at (x, y) is seen.
bool seen(const QImage &image, int x, int y, int cell)
{
    const int right = std::min(x + cell, image.width());
    const int bottom = std::min(y + cell, image.height());
    for (int row = y; row < bottom; ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = x; column < right; ++column) {
            if (qAlpha(line[column]) >= kSeenAlpha)
                return true;
        }
    }
    return false;
}

// The seen part as bands of rectangles, in squares of cell pixels; empty when it takes more than the limit.
std::vector<QRect> outlineRects(const QImage &image, int cell, std::size_t limit)
{
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs;
    std::vector<std::pair<int, int>> previous;
    std::size_t bandFirst = 0;
    for (int y = 0; y < image.height(); y += cell) {
        runs.clear();
        for (int x = 0; x < image.width(); x += cell) {
            if (!seen(image, x, y, cell))
                continue;
            const int end = std::min(x + cell, image.width());
            if (!runs.empty() && runs.back().second == x)
                runs.back().second = end;
            else
                runs.emplace_back(x, end);
        }
        const int bottom = std::min(y + cell, image.height()) - 1;
        if (!runs.empty() && runs == previous) {
            // The same as the line above: the band grows.
            for (std::size_t i = bandFirst; i < rects.size(); ++i)
                rects[i].setBottom(bottom);
        } else {
            bandFirst = rects.size();
            for (const auto &[left, end] : runs)
                rects.emplace_back(QPoint(left, y), QPoint(end - 1, bottom));
            if (rects.size() > limit)
                return {};
        }
        std::swap(previous, runs);
    }
    return rects;
}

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
            Drawn drawn;
            drawn.picture = job.png.isEmpty() ? draw(job.svg, job.pixels) : drawBitmap(job.png, job.pixels);
            drawn.outline = outlineOf(drawn.picture, job.logical);
            drawn.picture.setDevicePixelRatio(qreal(job.pixels.width()) / std::max(1, job.logical.width()));
            const std::lock_guard lock(mutex);
            drawnFrame = nullptr;
            if (owner) {
                QMetaObject::invokeMethod(
                    owner,
                    [owner = owner, frame = job.frame, pixels = job.pixels, drawn = std::move(drawn)] {
                        if (owner->onDrawn)
                            owner->onDrawn(frame, pixels, drawn);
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

void FrameRenderer::request(const Frame &frame, QSize pixels, QSize logical)
{
    const std::lock_guard lock(m_queue->mutex);
    if (m_queue->drawnFrame == &frame && m_queue->drawnPixels == pixels) {
        // Already under way; whatever waited is no longer wanted.
        m_queue->waiting.reset();
        return;
    }
    m_queue->waiting = Job { &frame, frame.svg, frame.png, pixels, logical };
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

namespace ombrel::linux_platform {

QRegion FrameRenderer::outlineOf(const QImage &picture, QSize logical)
{
    const QImage image
        = (picture.size() == logical ? picture : picture.scaled(logical, Qt::IgnoreAspectRatio, Qt::FastTransformation))
              .convertToFormat(QImage::Format_ARGB32);
    const int side = std::max(image.width(), image.height());
    if (image.isNull() || !seen(image, 0, 0, side))
        return {};
    // Coarser until the outline fits the limit; a square as large as the picture is one rectangle.
    std::vector<QRect> rects;
    for (int cell = 1; rects.empty(); cell *= 2)
        rects = outlineRects(image, cell, cell >= side ? std::size_t(-1) : std::size_t(kMaxOutlineRects));
    QRegion outline;
    outline.setRects(rects.data(), int(rects.size()));
    return outline;
}

} // namespace ombrel::linux_platform
