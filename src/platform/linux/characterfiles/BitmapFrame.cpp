/*
 * Checks PNG bytes for bitmap frames and later draws them. checkBitmap refuses by byte count, then
 * by leading signature, then by the header's dimensions, all before decoding. It then decodes once
 * to confirm that the whole picture reads at the header's size. drawBitmap decodes again at draw
 * time and centres the result in a transparent image of the asked size.
 */
#include "platform/linux/characterfiles/BitmapFrame.h"

#include "platform/Types.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace ombrel::linux_platform {

namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

} // namespace

Bitmap checkBitmap(const QByteArray &png)
{
    if (png.size() > kMaxBitmapBytes)
        throw PlatformError(
            QStringLiteral("bitmap of %1 bytes, at most %2").arg(png.size()).arg(kMaxBitmapBytes).toStdString());
    // Only PNG: Qt would read other formats from the same bytes, each with its own decoder to trust.
    if (!png.startsWith(kPngSignature))
        throw PlatformError("not a PNG picture");
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // Keeps the decoded image in its stored orientation, so its size can be compared with the
    // header's below.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        throw PlatformError("not a PNG picture");
    // Weighed from the header, before a pixel is decoded.
    if (size.width() > kMaxBitmapSide || size.height() > kMaxBitmapSide)
        throw PlatformError(QStringLiteral("bitmap of %1 x %2 pixels, at most %3 x %3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(kMaxBitmapSide)
                                .toStdString());
    const QImage image = reader.read();
    // A truncated or corrupt body can pass the header read; a null image or one of another size is
    // refused here.
    if (image.isNull() || image.size() != size)
        throw PlatformError("broken PNG picture: " + reader.errorString().toStdString());
    return { png, size };
}

QImage drawBitmap(const QByteArray &png, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QImage bitmap = QImage::fromData(png, "png");
    // Bytes that no longer decode give a fully transparent frame rather than an error.
    if (bitmap.isNull())
        return image;
    // Scales up or down to fit. For example, a 200 x 100 bitmap in 100 x 100 pixels becomes 100 x
    // 50, drawn at (0, 25).
    const QSize fitted = bitmap.size().scaled(pixels, Qt::KeepAspectRatio);
    if (fitted != bitmap.size())
        bitmap = bitmap.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&image);
    painter.drawImage(QPoint((pixels.width() - fitted.width()) / 2, (pixels.height() - fitted.height()) / 2), bitmap);
    return image;
}

} // namespace ombrel::linux_platform
