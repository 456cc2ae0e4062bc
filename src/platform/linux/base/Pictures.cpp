/*
 * Finds the SVG pictures shipped under the data folder's pictures/ directory and draws them: path
 * joins that folder and a file name, programIcon gathers three icon files into one QIcon, and
 * picture renders one file into a transparent pixmap.
 */
#include "platform/linux/base/Pictures.h"

#include "platform/linux/base/DataPaths.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ombrel::linux_platform {

QString Pictures::path(const QString &fileName)
{
    return dataDirectory() + QStringLiteral("/pictures/") + fileName;
}

QIcon Pictures::programIcon()
{
    QIcon icon;
    icon.addFile(path(QStringLiteral("ombrel-16.svg")), QSize(16, 16));
    icon.addFile(path(QStringLiteral("ombrel-32.svg")), QSize(32, 32));
    icon.addFile(path(QStringLiteral("ombrel.svg")));
    return icon;
}

QPixmap Pictures::picture(const QString &fileName, QSize size, qreal devicePixelRatio)
{
    // Sized in device pixels, e.g. 16x16 at ratio 2 gives a 32x32 pixmap, which
    // setDevicePixelRatio below makes lay out at 16x16 again.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path(fileName));
    // A missing or unreadable file leaves the pixmap fully transparent instead of failing.
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace ombrel::linux_platform
