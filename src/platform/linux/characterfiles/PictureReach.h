#pragma once

#include <QtGlobal>

class QSvgRenderer;

namespace ombrel::linux_platform {

// How far past its view box a picture may draw, in lengths of the view box's larger side. Cutting curves into
// pieces and widening outlines costs in proportion to how far they reach, so the limits on counts bound the work
// of drawing only for shapes kept near the picture.
inline constexpr qreal kMaxSvgReach = 1.0;

// What filling a pixel costs by what fills it, next to a plain colour: gradients are worked out pixel by pixel
// (a repeating one over the whole picture takes five to six times a plain fill), an outline is cut into a shape
// of its own before it is filled, and letters are drawn glyph by glyph.
inline constexpr qreal kPlainFillCost = 1;
inline constexpr qreal kGradientFillCost = 6;
inline constexpr qreal kOutlineCost = 2;
inline constexpr qreal kTextCost = 4;

// Draws the picture as the window would, without putting a pixel anywhere, and throws PlatformError when a shape
// with its outline reaches further past the view box than kMaxSvgReach allows, or when the picture has no size.
// Returns how many times over the picture fills the window it is drawn into: each shape counts the part of the
// window its box covers, weighted by the costs above. Costs about what reading the picture did: nothing is filled
// or cut into pieces.
qreal checkPictureReach(QSvgRenderer &renderer);

} // namespace ombrel::linux_platform
