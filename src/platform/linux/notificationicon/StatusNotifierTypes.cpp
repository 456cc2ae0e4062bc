/*
 * Converts the StatusNotifierItem pixmap and tooltip structures to and from D-Bus arguments, and
 * draws a QIcon into the list of pixmaps the item sends. Each pixmap is drawn at a fixed list of
 * sizes, converted to ARGB32 and written pixel by pixel as big-endian 32-bit words.
 * registerStatusNotifierTypes must run before these types cross a bus.
 */
#include "platform/linux/notificationicon/StatusNotifierTypes.h"

#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>

namespace ombrel::linux_platform {

namespace {
// Panel heights run from 16 to 48 pixels; larger ones scale down from 64.
constexpr int kPixmapSizes[] = { 16, 22, 24, 32, 48, 64 };
} // namespace

// The order of the fields here fixes the (iiay) signature and must match operator>> below.
QDBusArgument &operator<<(QDBusArgument &argument, const StatusNotifierPixmap &pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, StatusNotifierPixmap &pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const StatusNotifierToolTip &tip)
{
    argument.beginStructure();
    // The pixmap list goes through QtDBus's list support, which uses the pixmap operator above for
    // each element.
    argument << tip.iconName << tip.pixmaps << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, StatusNotifierToolTip &tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

StatusNotifierPixmapList statusNotifierPixmaps(const QIcon &icon)
{
    StatusNotifierPixmapList pixmaps;
    for (const int size : kPixmapSizes) {
        // A size the icon cannot draw gives a null image and is skipped, so the list can be
        // shorter than the sizes, or empty. The width and height are taken from the image because
        // the icon may draw smaller than asked.
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        StatusNotifierPixmap pixmap { image.width(), image.height(), {} };
        // Four bytes for each pixel: a 16 by 16 image takes 1024 bytes.
        pixmap.pixels.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto *out = reinterpret_cast<uchar *>(pixmap.pixels.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x, out += 4)
                qToBigEndian(line[x], out);
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

void registerStatusNotifierTypes()
{
    qDBusRegisterMetaType<StatusNotifierPixmap>();
    qDBusRegisterMetaType<StatusNotifierPixmapList>();
    qDBusRegisterMetaType<StatusNotifierToolTip>();
}

} // namespace ombrel::linux_platform
