#include "platform/linux/instance/SingleInstance.h"

#include <QByteArray>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using ombrel::linux_platform::SingleInstance;

namespace {

// A session folder with the socket and lock paths of one Ombrel.
struct Session
{
    QTemporaryDir dir;
    QString socket = dir.filePath(QStringLiteral("ombrel.socket"));
};

} // namespace

TEST(SingleInstanceLock, TheLockLiesBesideTheSocket)
{
    EXPECT_EQ(SingleInstance::lockPathFor("/run/user/1000/ombrel.socket"), "/run/user/1000/ombrel.lock");
    EXPECT_EQ(SingleInstance::lockPathFor("/tmp/ombrel-1000.socket"), "/tmp/ombrel-1000.lock");
    EXPECT_EQ(SingleInstance::lockPathFor("/tmp/other"), "/tmp/other.lock");
}

TEST(SingleInstanceLock, ALaterStartLeavesTheHoldersSocketAlone)
{
    Session session;
    SingleInstance first(session.socket);
    ASSERT_TRUE(first.claim());

    // The later one does not listen, so it cannot have replaced the first one's socket.
    SingleInstance later(session.socket);
    EXPECT_FALSE(later.listen());
    EXPECT_TRUE(QFile::exists(session.socket));
    SingleInstance third(session.socket);
    EXPECT_TRUE(third.notifyRunning()) << "the first one no longer answers";
}

TEST(SingleInstanceLock, AStartThatFindsTheLockTakenWaitsForTheHolderToListen)
{
    // The holder has the lock but is not listening yet, the moment two starts close together meet.
    Session session;
    const QByteArray lockPath = QFile::encodeName(SingleInstance::lockPathFor(session.socket));
    const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    std::future<bool> later = std::async(std::launch::async, [&session] {
        SingleInstance instance(session.socket);
        return instance.claim();
    });
    QLocalServer holder;
    ASSERT_TRUE(holder.listen(session.socket));
    ASSERT_TRUE(holder.waitForNewConnection(10000));
    QLocalSocket *const asked = holder.nextPendingConnection();
    ASSERT_NE(asked, nullptr);
    while (asked->bytesAvailable() < 5 && asked->waitForReadyRead(10000)) { }
    EXPECT_EQ(asked->readAll(), QByteArray("show\n"));
    EXPECT_FALSE(later.get()) << "the later start went on running";
    ::close(held);
}

TEST(SingleInstanceLock, TheLockGoesWithItsHolder)
{
    Session session;
    {
        SingleInstance first(session.socket);
        ASSERT_TRUE(first.claim());
    }
    // A socket file left behind, as by one that crashed, does not stand in the way.
    {
        QFile stale(session.socket);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance next(session.socket);
    EXPECT_TRUE(next.claim());
    SingleInstance third(session.socket);
    EXPECT_TRUE(third.notifyRunning());
}
