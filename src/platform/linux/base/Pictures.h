#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ombrel::linux_platform {

// The pictures Ombrel ships in its data folder, drawn at the size asked for.
class Pictures final
{
public:
    // The window and notification-area icon (16, 32 and scalable).
    static QIcon programIcon();
    // A picture of the data folder's pictures/ by file name, rendered at size pixels.
    static QPixmap picture(const QString &fileName, QSize size, qreal devicePixelRatio = 1.0);
    static QString path(const QString &fileName);
};

} // namespace ombrel::linux_platform
