#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace ombrel::linux_platform {

// What bitmap frames may hold. Each is kept compressed in memory and decoded when it is drawn, on the drawing
// thread; at load every one is decoded once to be sure it draws, so the pixels of the whole file bound the load.
inline constexpr int kMaxBitmapSide = 1024;
inline constexpr qint64 kMaxBitmapPixels = qint64 { kMaxBitmapSide } * kMaxBitmapSide;
inline constexpr qint64 kMaxBitmapPixelsInFile = qint64 { 24 } * 1024 * 1024;
inline constexpr qsizetype kMaxBitmapBytes = qsizetype { 4 } * 1024 * 1024;

// A checked PNG picture: its bytes and its size in pixels.
struct Bitmap
{
    QByteArray png;
    QSize size;
};

// Checks that the bytes are a PNG picture within the limits above and decodes it once. Throws PlatformError
// saying why when it is not.
Bitmap checkBitmap(const QByteArray &png);

// The bitmap fitted into the size and centred, transparent around it and where it is transparent.
QImage drawBitmap(const QByteArray &png, QSize pixels);

} // namespace ombrel::linux_platform
