#include "platform/linux/instance/TerminationWatcher.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

// The one thing a signal handler may touch: the write end of the pipe, set once before the handler is
// installed. A signal handler cannot reach an object, so this stays at file scope.
int g_signalWriteEnd = -1;
int g_signalReadEnd = -1;

void onSignal(int number)
{
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_signalWriteEnd, &byte, 1);
}

} // namespace

TerminationWatcher::TerminationWatcher()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    g_signalWriteEnd = ends[0];
    g_signalReadEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(g_signalReadEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationWatcher::readSignal);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(number, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher()
{
    if (g_signalWriteEnd < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int number : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(number, &action, nullptr);
    m_notifier.reset();
    ::close(g_signalReadEnd);
    ::close(g_signalWriteEnd);
    g_signalReadEnd = g_signalWriteEnd = -1;
}

void TerminationWatcher::readSignal()
{
    char byte = 0;
    while (::read(g_signalReadEnd, &byte, 1) == 1) { }
    Q_EMIT terminationRequested();
}

} // namespace ombrel::linux_platform
