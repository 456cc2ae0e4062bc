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
// What filling a picture's pixels may cost: the window's area times how many times over the picture fills it,
// weighted by what fills (PictureReach.h). At 1024 x 1024 that is 190 plain fills of the whole window, or 31
// with a gradient: about a tenth of a second of the drawing thread.
inline constexpr qint64 kMaxSvgFillPixels = 200'000'000;

// Attributes one element may have: the XML reader compares each attribute of an element with every other.
inline constexpr int kMaxSvgAttributes = 32;

// What a picture holds, as far as the cost of reading and drawing it goes.
struct SvgCounts
{
    // Elements read, each declaration of a style attribute counted as one more.
    int elements = 0;
    // Elements drawn: each use counts its target's elements once more.
    int drawn = 0;
    int pathNumbers = 0;
    int textCharacters = 0;

    // The work of drawing the picture, to be weighed against the window's area: elements drawn, characters of
    // text and pairs of path numbers.
    int drawingWork() const { return drawn + textCharacters + pathNumbers / 2; }
};

// Reads an embedded picture as XML and checks that it is a self-contained SVG within the limits above: no
// document type, entities, scripts, external pictures or references outside it, no style sheets, filters, masks,
// markers, patterns or dashes. Throws PlatformError when it is not. Costs about a byte's look per byte.
SvgCounts scanEmbeddedSvg(const QByteArray &svg);

// Reads the picture as Qt draws it and checks how far its shapes reach (PictureReach.h). Throws PlatformError
// when Qt cannot draw it or a shape reaches too far. Returns how many times over, weighted, it fills the window.
// Costs about as much as drawing it without filling a pixel.
qreal checkSvgDrawing(const QByteArray &svg);

// Both checks; returns the picture's drawing work.
int checkEmbeddedSvg(const QByteArray &svg);

} // namespace ombrel::linux_platform
