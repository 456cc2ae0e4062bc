#pragma once

#include <QByteArray>

namespace ombrel::linux_platform {

// What one picture may hold, so that drawing it stays quick whatever the file says: elements drawn (a use
// counts its target again), numbers in path data and point lists, and characters of text.
inline constexpr int kMaxSvgElements = 2000;
inline constexpr int kMaxSvgPathNumbers = 8192;
inline constexpr int kMaxSvgTextCharacters = 4096;
// Each element, each character of text and each pair of path numbers may cover the whole window, so the
// work of drawing a picture grows with their count times the window's area; this bounds that product.
inline constexpr qint64 kMaxSvgDrawingPixels = 200'000'000;

// Checks that an embedded picture is a self-contained SVG Qt can draw at a bounded cost: no document type,
// entities, scripts, external pictures or references outside it, no filters, masks, markers, patterns or
// dashes, and within the limits above. Throws PlatformError when it is not. Returns the picture's drawing
// work: elements drawn, characters of text and pairs of path numbers, to be weighed against the window size.
int checkEmbeddedSvg(const QByteArray &svg);

} // namespace ombrel::linux_platform
