#include "platform/linux/cd/DiscOpener.h"

#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/cd/MountTable.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

} // namespace

DiscOpening openingFor(const CdSource &source, const DiscState &state)
{
    if (source.kind == CdSource::Kind::Device) {
        if (state.audioOnly)
            return { DiscOpening::Kind::Location, "cdda://" + source.name, {} };
        return { DiscOpening::Kind::MountDevice, source.path, {} };
    }
    std::error_code error;
    const std::filesystem::path image = std::filesystem::absolute(source.path, error);
    const std::string folder = (error ? std::filesystem::path(source.path) : image).parent_path().string();
    // Raw sectors and audio tracks are nothing a loop device can present.
    if (state.isoLayout)
        return { DiscOpening::Kind::AttachImage, image.string(), folder };
    return { DiscOpening::Kind::Location, folder, {} };
}

QString udisksBlockObject(const std::string &device)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(device, error);
    const std::string name = (error ? std::filesystem::path(device) : resolved).filename().string();
    return QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + QString::fromStdString(name);
}

DiscOpener::DiscOpener(QString busAddress, QObject *parent)
    : QObject(parent)
    , m_busAddress(std::move(busAddress))
{
}

DiscOpener::~DiscOpener()
{
    if (!m_bus || m_busAddress.isEmpty())
        return;
    const QString name = m_bus->name();
    m_bus.reset();
    QDBusConnection::disconnectFromBus(name);
}

QDBusConnection DiscOpener::bus()
{
    if (!m_bus) {
        if (m_busAddress.isEmpty())
            m_bus = QDBusConnection::systemBus();
        else
            m_bus = QDBusConnection::connectToBus(
                m_busAddress, QStringLiteral("ombrel-udisks-%1").arg(reinterpret_cast<quintptr>(this), 0, 16));
    }
    return *m_bus;
}

void DiscOpener::whenAnswered(const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> done)
{
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        done(*watcher);
        watcher->deleteLater();
    });
}

void DiscOpener::show(const DiscOpening &opening)
{
    const QString target = QString::fromStdString(opening.target);
    switch (opening.kind) {
    case DiscOpening::Kind::Location:
        showLocation(target);
        return;
    case DiscOpening::Kind::MountDevice: {
        const std::string mounted = mountPointOf(opening.target);
        if (!mounted.empty())
            showLocation(QString::fromStdString(mounted));
        else
            mountThenShow(udisksBlockObject(opening.target), {}, 1);
        return;
    }
    case DiscOpening::Kind::AttachImage:
        attachThenShow(opening.target, QString::fromStdString(opening.fallback));
        return;
    }
}

void DiscOpener::attachThenShow(const std::string &image, const QString &fallback)
{
    // Handed over as a descriptor, as the desktop's disc image mounter does; never a FIFO or a device.
    const int fd = ::open(image.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        qCDebug(lcCd) << "cannot attach" << image.c_str();
        if (fd >= 0)
            ::close(fd);
        showLocation(fallback);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/UDisks2/Manager"),
        QStringLiteral("org.freedesktop.UDisks2.Manager"), QStringLiteral("LoopSetup"));
    call << QVariant::fromValue(QDBusUnixFileDescriptor(fd)) << QVariantMap { { QStringLiteral("read-only"), true } };
    ::close(fd);
    whenAnswered(bus().asyncCall(call), [this, fallback](const QDBusPendingCall &answer) {
        const QDBusPendingReply<QDBusObjectPath> reply(answer);
        if (reply.isError()) {
            qCDebug(lcCd) << "udisks did not attach the image:" << reply.error().message();
            showLocation(fallback);
            return;
        }
        // The file system of a new loop device shows up a moment after the device.
        mountThenShow(reply.value().path(), fallback, 10);
    });
}

void DiscOpener::mountThenShow(const QString &objectPath, const QString &fallback, int attemptsLeft)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, objectPath, kFilesystem, QStringLiteral("Mount"));
    call << QVariantMap {};
    whenAnswered(bus().asyncCall(call), [this, objectPath, fallback, attemptsLeft](const QDBusPendingCall &answer) {
        const QDBusPendingReply<QString> reply(answer);
        if (!reply.isError()) {
            showLocation(reply.value());
            return;
        }
        const QString error = reply.error().name();
        if (attemptsLeft > 1 && error == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")) {
            QTimer::singleShot(300, this, [=, this] { mountThenShow(objectPath, fallback, attemptsLeft - 1); });
            return;
        }
        qCDebug(lcCd) << "udisks did not mount" << objectPath << ":" << reply.error().message();
        if (!fallback.isEmpty())
            showLocation(fallback);
    });
}

void DiscOpener::unmount(const std::string &device, std::function<void(bool)> done)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(kService, udisksBlockObject(device), kFilesystem, QStringLiteral("Unmount"));
    call << QVariantMap {};
    whenAnswered(bus().asyncCall(call), [done = std::move(done)](const QDBusPendingCall &answer) {
        if (answer.isError())
            qCDebug(lcCd) << "udisks did not unmount:" << answer.error().message();
        done(!answer.isError());
    });
}

void DiscOpener::showLocation(const QString &location)
{
    if (location.isEmpty())
        return;
    qCDebug(lcCd) << "xdg-open" << location;
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), { location }))
        qCDebug(lcCd) << "cannot start xdg-open on" << location;
}

} // namespace ombrel::linux_platform
