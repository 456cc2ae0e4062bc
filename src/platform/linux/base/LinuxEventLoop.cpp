/*
 * Waits by running a nested Qt event loop until a deadline. Once quit has been called, every later
 * wait returns at once.
 */
#include "platform/linux/base/LinuxEventLoop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace ombrel::linux_platform {

void LinuxEventLoop::runUntil(std::int64_t deadlineMs)
{
    if (m_quitting)
        return;
    const qint64 delay = deadlineMs - QDateTime::currentMSecsSinceEpoch();
    if (delay <= 0) {
        // A deadline already past still handles pending events once.
        QCoreApplication::processEvents();
        return;
    }
    // Other events are handled while the loop waits. QCoreApplication::exit ends this loop early.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(static_cast<int>(delay));
    loop.exec();
}

void LinuxEventLoop::quit()
{
    m_quitting = true;
    // Leaves every running loop, the nested ones of waits included.
    QCoreApplication::exit(0);
}

} // namespace ombrel::linux_platform
