/*
 * Drives the tick with a single-shot precise timer that is armed again each time it fires. Each
 * delay is therefore worked out afresh from the current time.
 */
#include "platform/linux/base/LinuxTickSource.h"

#include <QDateTime>

namespace ombrel::linux_platform {

LinuxTickSource::LinuxTickSource()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { fire(); });
}

int LinuxTickSource::delayUntilNextTick(int interval, qint64 nowMs)
{
    if (interval != 1000)
        return interval;
    // For example, at now = 12345 the next tick is (12 + 1) * 1000 + 100 = 13100, a delay of 755
    // ms.
    const qint64 next = (nowMs / 1000 + 1) * 1000 + kPhaseMs;
    return static_cast<int>(next - nowMs);
}

void LinuxTickSource::setInterval(int ms)
{
    // While enabled, a new interval restarts the countdown from now.
    m_interval = ms;
    if (m_enabled)
        schedule();
}

void LinuxTickSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        schedule();
    else
        m_timer.stop();
}

void LinuxTickSource::schedule()
{
    m_timer.start(delayUntilNextTick(m_interval, QDateTime::currentMSecsSinceEpoch()));
}

void LinuxTickSource::fire()
{
    // The next tick is due whatever this one does, so a tick can come while this one waits.
    if (m_enabled)
        schedule();
    if (m_events)
        m_events->onTick();
}

} // namespace ombrel::linux_platform
