#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace ombrel::linux_platform {

// Turns SIGTERM, SIGINT and SIGHUP into a signal on the event loop, where it may save and end the
// program as Exit does. The signal handler itself only writes a byte into a pipe. One at a time.
class TerminationWatcher final : public QObject
{
    Q_OBJECT
public:
    TerminationWatcher();
    ~TerminationWatcher() override;

Q_SIGNALS:
    void terminationRequested();

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace ombrel::linux_platform
