#pragma once

#include <QtGlobal>

class QSvgRenderer;

namespace ombrel::linux_platform {

// How far past its view box a picture may draw, in lengths of the view box's larger side. Cutting curves into
// pieces and widening outlines costs in proportion to how far they reach, so the limits on counts bound the work
// of drawing only for shapes kept near the picture.
inline constexpr qreal kMaxSvgReach = 1.0;

// Draws the picture as the window would, without putting a pixel anywhere, and throws PlatformError when a shape
// with its outline reaches further past the view box than kMaxSvgReach allows, or when the picture has no size.
// Costs about what reading the picture did: nothing is filled or cut into pieces.
void checkPictureReach(QSvgRenderer &renderer);

} // namespace ombrel::linux_platform
