#include "platform/linux/instance/LinuxLifecycle.h"

#include "platform/linux/Factories.h"
#include "platform/linux/instance/SingleInstance.h"
#include "platform/linux/instance/TerminationWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace ombrel::linux_platform {

LinuxLifecycle::LinuxLifecycle(SingleInstance *instance)
    : m_instance(instance)
{
    if (auto *const application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
            if (m_events)
                m_events->onSessionEnd();
        });
    }
}

LinuxLifecycle::~LinuxLifecycle() = default;

void LinuxLifecycle::setEventHandler(LifecycleEvents *events)
{
    m_events = events;
    if (!events) {
        // A signal ends the program at once again, and a later start's ask waits for the next handler.
        m_termination.reset();
        disconnect(m_secondStarts);
        m_secondStarts = {};
        return;
    }
    if (!m_termination) {
        m_termination = std::make_unique<TerminationWatcher>();
        connect(m_termination.get(), &TerminationWatcher::terminationRequested, this, [this] {
            if (m_events)
                m_events->onTerminate();
        });
    }
    // An ask that came before is told now, from the event loop.
    if (m_instance && !m_secondStarts) {
        m_secondStarts = connect(m_instance, &SingleInstance::showRequested, this, [this] {
            if (m_events)
                m_events->onSecondStart();
        });
    }
}

std::unique_ptr<Lifecycle> makeLifecycle(SingleInstance *instance)
{
    return std::make_unique<LinuxLifecycle>(instance);
}

} // namespace ombrel::linux_platform
