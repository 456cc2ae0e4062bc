#pragma once

#include "platform/Lifecycle.h"

#include <QObject>

#include <memory>

namespace ombrel::linux_platform {

class SingleInstance;
class TerminationWatcher;

// The program's run as Linux tells it: a later start asking through the session's lock, a signal to end,
// and the session manager's request to save.
class LinuxLifecycle final : public QObject, public Lifecycle
{
public:
    // Without an instance (a program that is not the session's one Ombrel) no second start is told.
    explicit LinuxLifecycle(SingleInstance *instance);
    ~LinuxLifecycle() override;

    void setEventHandler(LifecycleEvents *events) override;

private:
    SingleInstance *m_instance;
    LifecycleEvents *m_events = nullptr;
    QMetaObject::Connection m_secondStarts;
    // Only while someone handles it: before, a signal ends the program at once, as it always did.
    std::unique_ptr<TerminationWatcher> m_termination;
};

} // namespace ombrel::linux_platform
