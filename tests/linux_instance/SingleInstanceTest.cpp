/*
 * Tests how two starts that share one socket path in a temporary folder hand off to each other.
 * The first one listens; a later one either asks it to show itself, through notifyRunning or
 * claim, or finds a leftover socket file and takes its place. A show request reaches the first
 * instance only while the Qt event loop runs, so each test pumps processEvents until something is
 * seen or a deadline passes.
 */
#include "platform/linux/instance/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ombrel::linux_platform::SingleInstance;

TEST(SingleInstance, ASecondStartAsksTheFirstToShowItself)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ombrel.socket"));
    SingleInstance first(path);
    // Nothing listens on the path yet, so there is no running one to notify.
    EXPECT_FALSE(first.notifyRunning());
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });
    ASSERT_TRUE(first.listen());

    SingleInstance second(path);
    EXPECT_TRUE(second.notifyRunning());
    QElapsedTimer deadline;
    deadline.start();
    // The show request arrives through the event loop, so the loop is pumped in 50 ms slices for
    // up to 5 s and stops as soon as one show is counted.
    while (shown == 0 && deadline.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(shown, 1);
}

TEST(SingleInstance, ASocketLeftByAnEndedOneIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ombrel.socket"));
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance instance(path);
    // A plain file at the socket path answers no connection, so notifyRunning finds no running one
    // and listen can replace the file.
    EXPECT_FALSE(instance.notifyRunning());
    EXPECT_TRUE(instance.listen());
}

TEST(SingleInstance, AStartThatIsToAskNothingOnlyFindsTheRunningOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ombrel.socket"));
    SingleInstance first(path);
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });
    ASSERT_TRUE(first.listen());

    SingleInstance started(path);
    // claim(false) finds the running instance and returns false without asking it to show
    // anything; the later claim() does ask.
    EXPECT_FALSE(started.claim(false));
    SingleInstance asked(path);
    EXPECT_FALSE(asked.claim());
    QElapsedTimer deadline;
    deadline.start();
    while (shown == 0 && deadline.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Only the start that asked to see the window.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    // The extra 200 ms of events above gives a second, unwanted show request time to arrive before
    // the count is checked.
    EXPECT_EQ(shown, 1);
}
