/*
 * Answers the clock's two questions through Qt: milliseconds since the Unix epoch, and the local
 * date and time split into fields.
 */
#include "platform/linux/base/LinuxClock.h"

#include <QDateTime>

namespace ombrel::linux_platform {

std::int64_t LinuxClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

LocalDateTime LinuxClock::localNow() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return { date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec() };
}

} // namespace ombrel::linux_platform
