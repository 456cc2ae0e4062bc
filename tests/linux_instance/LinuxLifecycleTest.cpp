/*
 * Checks that LinuxLifecycle passes a later start, announced through SingleInstance, and the end
 * signals to its LifecycleEvents handler. Heard records each callback as a string, and waitFor
 * spins the Qt event loop until enough have arrived.
 */
#include "platform/linux/instance/LinuxLifecycle.h"

#include "platform/linux/instance/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ombrel::LifecycleEvents;
using ombrel::linux_platform::LinuxLifecycle;
using ombrel::linux_platform::SingleInstance;

namespace {

struct Heard final : LifecycleEvents
{
    std::vector<std::string> events;
    void onSecondStart() override { events.emplace_back("second start"); }
    void onTerminate() override { events.emplace_back("terminate"); }
    void onSessionEnd() override { events.emplace_back("session end"); }
};

// Runs the event loop until the handler heard as many events, or a generous while passed.
void waitFor(const Heard &heard, std::size_t count)
{
    QElapsedTimer waited;
    waited.start();
    // The wait runs the loop in 50 ms slices for at most 10 s.
    while (heard.events.size() < count && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Anything more would come now.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

} // namespace

TEST(LinuxLifecycle, ALaterStartReachesTheHandlerWhetherItAskedBeforeOrAfter)
{
    // Both orders: when the later start asks first, its notice must be kept until a handler is
    // set.
    for (const bool askFirst : { false, true }) {
        SCOPED_TRACE(askFirst ? "asked before the handler was set" : "asked after");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ombrel.socket"));
        SingleInstance running(path);
        ASSERT_TRUE(running.listen());
        LinuxLifecycle lifecycle(&running);
        Heard heard;
        // Uses the same socket path, so it reaches the running instance.
        SingleInstance later(path);

        if (askFirst) {
            ASSERT_TRUE(later.notifyRunning());
            // The ask is read from the loop before anyone listens.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
            lifecycle.setEventHandler(&heard);
        } else {
            lifecycle.setEventHandler(&heard);
            ASSERT_TRUE(later.notifyRunning());
        }
        waitFor(heard, 1);

        EXPECT_EQ(heard.events, std::vector<std::string> { "second start" });
        // heard is destroyed before lifecycle at the end of each pass, so the handler is cleared
        // first.
        lifecycle.setEventHandler(nullptr);
    }
}

TEST(LinuxLifecycle, EachSignalToEndReachesTheHandlerOnce)
{
    // Each signal must produce exactly one "terminate", with nothing else heard.
    for (const int number : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(number);
        // No SingleInstance here; only the signals are tested.
        LinuxLifecycle lifecycle(nullptr);
        Heard heard;
        lifecycle.setEventHandler(&heard);

        // raise delivers the signal to this process; the handler hears it only once the loop runs.
        ASSERT_EQ(std::raise(number), 0);
        waitFor(heard, 1);

        EXPECT_EQ(heard.events, std::vector<std::string> { "terminate" });
        lifecycle.setEventHandler(nullptr);
    }
}
