#pragma once

#include "platform/TickSource.h"

#include <QTimer>

namespace ombrel::linux_platform {

// The tick. At 1000 ms it fires once in every wall-clock second, a little after the second begins,
// so that no second is skipped or doubled by drift; longer intervals run from the moment they are set.
class LinuxTickSource final : public TickSource
{
public:
    // How far into each second the 1000 ms tick comes.
    static constexpr int kPhaseMs = 100;

    LinuxTickSource();
    void setEventHandler(TickEvents *events) override { m_events = events; }
    void setInterval(int ms) override;
    int interval() const override { return m_interval; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return m_enabled; }

    // Milliseconds from nowMs to the next tick of an interval.
    static int delayUntilNextTick(int interval, qint64 nowMs);

private:
    void schedule();
    void fire();

    QTimer m_timer;
    TickEvents *m_events = nullptr;
    int m_interval = 1000;
    bool m_enabled = false;
};

} // namespace ombrel::linux_platform
