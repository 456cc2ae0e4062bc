#include "platform/linux/characterfiles/PictureReach.h"

#include "platform/Types.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ombrel::linux_platform {

namespace {

// The size the view box is measured at: that of the largest window, so that text is laid out as it will be.
constexpr qreal kMeasuredSide = 1024;
// The dots per inch of the pictures the window draws into (those of a new QImage).
constexpr int kDotsPerInch = 72;

// Takes every shape the picture draws, in the target's pixels, and notes whether one reaches outside the area
// allowed. It claims every feature, so that the painter hands each shape over whole instead of cutting it up.
class ReachEngine final : public QPaintEngine
{
public:
    ReachEngine(const QRectF &allowed, const QRectF &target)
        : QPaintEngine(AllFeatures)
        , m_allowed(allowed)
        , m_target(target)
    {
    }

    bool tooFar() const { return m_tooFar; }
    // The window's area filled, weighted, in pixels of the target.
    qreal filled() const { return m_filled; }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &changed) override
    {
        if (changed.state() & DirtyTransform)
            m_transform = changed.transform();
        if (changed.state() & DirtyPen)
            m_pen = changed.pen();
        if (changed.state() & DirtyBrush)
            m_brush = changed.brush();
    }

    void drawPath(const QPainterPath &path) override { note(path.controlPointRect()); }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        if (count <= 0)
            return;
        qreal left = points[0].x();
        qreal right = left;
        qreal top = points[0].y();
        qreal bottom = top;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        note(QRectF(QPointF(left, top), QPointF(right, bottom)));
    }

    void drawTextItem(const QPointF &at, const QTextItem &text) override
    {
        // Letters take the pen's brush or the fill's, whichever the text layout hands over.
        const QRectF box(at.x(), at.y() - text.ascent(), text.width(), text.ascent() + text.descent());
        const qreal brush = std::max({ fillCost(m_pen.brush()), fillCost(m_brush), kPlainFillCost });
        m_filled += kTextCost * brush * covered(m_transform.mapRect(box));
        const QPen pen = std::exchange(m_pen, QPen(Qt::NoPen));
        const QBrush fill = std::exchange(m_brush, QBrush());
        note(box);
        m_pen = pen;
        m_brush = fill;
    }

    // Pictures hold no images; should one come, it counts by the area it covers.
    void drawPixmap(const QRectF &area, const QPixmap &, const QRectF &) override { note(area); }

private:
    static qreal fillCost(const QBrush &brush)
    {
        if (brush.style() == Qt::NoBrush)
            return 0;
        return brush.style() == Qt::SolidPattern ? kPlainFillCost : kGradientFillCost;
    }

    // The part of the target a rectangle covers, in pixels: nothing is drawn outside the target.
    qreal covered(const QRectF &drawn) const
    {
        const QRectF inside = drawn.intersected(m_target);
        return inside.isValid() ? inside.width() * inside.height() : 0;
    }

    // Notes a shape by the rectangle its points span, grown by the widest its outline can be: a miter join
    // sticks out up to the miter limit times the pen's width.
    void note(const QRectF &points)
    {
        if (m_tooFar)
            return;
        QRectF drawn = m_transform.mapRect(points);
        // A shape of no width or height still takes the painter's work for a line of pixels.
        m_filled += fillCost(m_brush) * covered(drawn.adjusted(-0.5, -0.5, 0.5, 0.5));
        if (m_pen.style() != Qt::NoPen) {
            const bool miter = m_pen.joinStyle() == Qt::MiterJoin || m_pen.joinStyle() == Qt::SvgMiterJoin;
            const qreal joins = miter ? std::max<qreal>(m_pen.miterLimit(), 1) : 1;
            // A pen of no width draws one pixel wide, whatever the transform.
            if (m_pen.isCosmetic() || m_pen.widthF() == 0) {
                const qreal outline = std::max<qreal>(m_pen.widthF(), 1) * joins;
                drawn.adjust(-outline, -outline, outline, outline);
            } else {
                const qreal outline = m_pen.widthF() * joins;
                drawn = m_transform.mapRect(points.adjusted(-outline, -outline, outline, outline));
            }
            m_filled += kOutlineCost * fillCost(m_pen.brush()) * covered(drawn.adjusted(-0.5, -0.5, 0.5, 0.5));
        }
        const bool finite = std::isfinite(drawn.left()) && std::isfinite(drawn.right()) && std::isfinite(drawn.top())
            && std::isfinite(drawn.bottom());
        // A rectangle of no width or height is not "contained" by Qt's rule, though its points are.
        if (!finite || drawn.left() < m_allowed.left() || drawn.right() > m_allowed.right()
            || drawn.top() < m_allowed.top() || drawn.bottom() > m_allowed.bottom())
            m_tooFar = true;
    }

    const QRectF m_allowed;
    const QRectF m_target;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    bool m_tooFar = false;
    qreal m_filled = 0;
};

class ReachDevice final : public QPaintDevice
{
public:
    ReachDevice(const QSize &size, const QRectF &allowed)
        : m_size(size)
        , m_engine(allowed, QRectF(QPointF(0, 0), QSizeF(size)))
    {
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const ReachEngine &engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / kDotsPerInch);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / kDotsPerInch);
        case PdmNumColors:
            return 0xffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDotsPerInch;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QSize m_size;
    mutable ReachEngine m_engine;
};

[[noreturn]] void reject(const char *why)
{
    throw PlatformError(std::string("picture rejected: ") + why);
}

} // namespace

qreal checkPictureReach(QSvgRenderer &renderer)
{
    const QRectF box = renderer.viewBoxF();
    if (!(box.width() > 0 && box.height() > 0) || !std::isfinite(box.width()) || !std::isfinite(box.height()))
        reject("the picture has no size");
    // Measured where the view box fills the target exactly, as it does in a window of its proportions.
    const qreal scale = kMeasuredSide / std::max(box.width(), box.height());
    const QSize target(std::max(1, qRound(box.width() * scale)), std::max(1, qRound(box.height() * scale)));
    const qreal margin = kMaxSvgReach * std::max(target.width(), target.height());
    ReachDevice device(target, QRectF(QPointF(0, 0), QSizeF(target)).adjusted(-margin, -margin, margin, margin));
    {
        QPainter painter(&device);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    }
    if (device.engine().tooFar())
        reject("a shape reaches too far outside the picture");
    return device.engine().filled() / (qreal(target.width()) * target.height());
}

} // namespace ombrel::linux_platform
