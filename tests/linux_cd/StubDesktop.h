#pragma once

#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace ombrel::test {

// A stand-in for udisks: answers LoopSetup on the manager (loop7, loop8, ... in turn), and Mount, Unmount
// and a loop's Delete on any block device, and records each call ("LoopSetup <image> read-only",
// "Mount <object path>", "Unmount <object path>", "Delete <object path>"). It answers on a thread of its
// own, so that a caller on the test's thread may wait for the answer, as the program does at its end.
class StubUdisks final : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    std::vector<std::string> calls() const;
    void clearCalls();
    // Refuse to attach images, as udisks does for a user it does not trust.
    std::atomic<bool> refuseLoop = false;

private:
    void record(const std::string &call);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    int m_nextLoop = 7;
};

// A private D-Bus daemon with the stand-in udisks on it, and an xdg-open on PATH that writes what it
// was asked to open into a file. Nothing of the real desktop or system bus is touched.
class StubDesktop
{
public:
    StubDesktop();
    ~StubDesktop();

    // Empty when everything is in place; else what is missing or went wrong.
    std::string problem;
    // The problem is a tool that is not installed, which skips a test rather than failing it.
    bool toolMissing = false;
    QString busAddress;
    StubUdisks udisks;
    // What xdg-open was asked to open, in order.
    std::vector<std::string> opened() const;

private:
    // First, so that it goes last.
    PrivateBus m_bus;
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_connection;
    QThread m_udisksThread;
};

} // namespace ombrel::test
