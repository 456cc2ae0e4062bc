#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace ombrel::test {

// A stand-in for udisks: answers LoopSetup on the manager and Mount on any block device, and records
// each call ("LoopSetup <image> read-only", "Mount <object path>").
class StubUdisks final : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    std::vector<std::string> calls;
    // Refuse to attach images, as udisks does for a user it does not trust.
    bool refuseLoop = false;
    QString mountPath = QStringLiteral("/run/media/test/DATA");
};

// A private D-Bus daemon with the stand-in udisks on it, and an xdg-open on PATH that writes what it
// was asked to open into a file. Nothing of the real desktop or system bus is touched.
class StubDesktop
{
public:
    StubDesktop();
    ~StubDesktop();

    // Empty when everything is in place; else what is missing.
    std::string problem;
    QString busAddress;
    StubUdisks udisks;
    // What xdg-open was asked to open, in order.
    std::vector<std::string> opened() const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QByteArray m_oldPath;
    QString m_connection;
};

} // namespace ombrel::test
