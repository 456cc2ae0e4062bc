#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace ombrel::linux_platform {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, where it may save and end the
// program as Exit does. The signal handler itself only writes a byte into a pipe.
class TerminationWatcher final : public QObject
{
public:
    explicit TerminationWatcher(std::function<void()> onTerminate);
    ~TerminationWatcher() override;

private:
    void readSignal();

    std::function<void()> m_onTerminate;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace ombrel::linux_platform
