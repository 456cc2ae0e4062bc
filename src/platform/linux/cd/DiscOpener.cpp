/*
 * Decides how a disc is shown on the desktop, then carries that out over D-Bus with udisks and
 * xdg-open. openingFor picks the way. show then either opens a location directly, mounts the drive
 * (mountThenShow), or attaches and mounts an image (attachThenShow). Every call goes out
 * asynchronously through whenAnswered. Each callback compares the disc number it was started for
 * with m_disc, which discIs keeps current, so answers about a disc that went are dropped or
 * undone. Loop devices sit in m_attached until discIs sends them through detach; the destructor
 * deletes any still listed.
 */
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
#include <utility>

namespace ombrel::linux_platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");
// How long the program's end waits for udisks to detach each image.
constexpr int kEndCallMs = 3000;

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
    // If absolute fails, the path as given supplies the folder, e.g. /discs/film.cue gives /discs.
    const std::string folder = (error ? std::filesystem::path(source.path) : image).parent_path().string();
    // Raw sectors and audio tracks are nothing a loop device can present.
    if (state.isoLayout)
        return { DiscOpening::Kind::AttachImage, image.string(), folder };
    return { DiscOpening::Kind::Location, folder, {} };
}

// Links are resolved first, so /dev/cdrom pointing at sr0 becomes .../block_devices/sr0; an
// unresolvable path keeps its own file name.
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
    // Not unmounted: a file manager may still show the disc. The kernel lets the loop device go once
    // the desktop unmounts it.
    for (const QString &loop : m_attached + m_unmounting) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, loop, kLoop, QStringLiteral("Delete"));
        call << QVariantMap {};
        // Blocking, bounded by kEndCallMs per loop, because no event loop delivers answers once
        // the opener is gone; loops still waiting on an unmount are deleted as well.
        const QDBusMessage answer = bus().call(call, QDBus::Block, kEndCallMs);
        if (answer.type() == QDBusMessage::ErrorMessage)
            qCDebug(lcCd) << "udisks did not detach" << loop << ":" << answer.errorMessage();
    }
    // Only a private connection opened from m_busAddress is closed; the shared system bus is left
    // open.
    if (!m_bus || m_busAddress.isEmpty())
        return;
    const QString name = m_bus->name();
    m_bus.reset();
    QDBusConnection::disconnectFromBus(name);
}

QDBusConnection DiscOpener::bus()
{
    // Connected on first use. The private connection's name carries this object's address in hex,
    // so two openers never share one.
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
    // The watcher is parented to this opener, so its callback cannot run after the opener is
    // destroyed; deleteLater frees it after done has run.
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        done(*watcher);
        watcher->deleteLater();
    });
}

void DiscOpener::show(const DiscOpening &opening, std::uint64_t disc)
{
    const QString target = QString::fromStdString(opening.target);
    switch (opening.kind) {
    case DiscOpening::Kind::Location:
        showLocation(target);
        return;
    case DiscOpening::Kind::MountDevice: {
        // A disc the desktop already mounted is shown where it is, with no udisks call; otherwise
        // one Mount attempt is made, with no fallback.
        const std::string mounted = mountPointOf(opening.target);
        if (!mounted.empty())
            showLocation(QString::fromStdString(mounted));
        else
            mountThenShow(udisksBlockObject(opening.target), {}, 1, disc);
        return;
    }
    case DiscOpening::Kind::AttachImage:
        attachThenShow(opening.target, QString::fromStdString(opening.fallback), disc);
        return;
    }
}

void DiscOpener::attachThenShow(const std::string &image, const QString &fallback, std::uint64_t disc)
{
    // Handed over as a descriptor, as the desktop's disc image mounter does; never a FIFO or a device.
    const int fd = ::open(image.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info
    {
    };
    // A failed open or anything but a regular file goes straight to the image's folder.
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
    whenAnswered(bus().asyncCall(call), [this, fallback, disc](const QDBusPendingCall &answer) {
        const QDBusPendingReply<QDBusObjectPath> reply(answer);
        if (reply.isError()) {
            qCDebug(lcCd) << "udisks did not attach the image:" << reply.error().message();
            showLocation(fallback);
            return;
        }
        const QString loop = reply.value().path();
        // The disc changed while udisks was attaching: the new loop is deleted at once, with no
        // unmount because nothing mounted it.
        if (disc != m_disc) {
            detach(loop, false);
            return;
        }
        // Recorded so that discIs or the destructor detaches it later; the ten mount attempts
        // cover the delay before its file system appears.
        m_attached << loop;
        // The file system of a new loop device shows up a moment after the device.
        mountThenShow(loop, fallback, 10, disc);
    });
}

void DiscOpener::mountThenShow(const QString &objectPath, const QString &fallback, int attemptsLeft, std::uint64_t disc)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, objectPath, kFilesystem, QStringLiteral("Mount"));
    call << QVariantMap {};
    whenAnswered(bus().asyncCall(call), [=, this](const QDBusPendingCall &answer) {
        // A disc that went while it was being mounted is not shown.
        if (disc != m_disc)
            return;
        const QDBusPendingReply<QString> reply(answer);
        if (!reply.isError()) {
            showLocation(reply.value());
            return;
        }
        const QString error = reply.error().name();
        // UnknownMethod means the Filesystem interface is not there yet. Retrying every 300 ms,
        // ten attempts wait through up to nine pauses, about 2.7 s; any other error, or the last
        // attempt, stops here.
        if (attemptsLeft > 1 && error == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")) {
            QTimer::singleShot(300, this, [=, this] { mountThenShow(objectPath, fallback, attemptsLeft - 1, disc); });
            return;
        }
        qCDebug(lcCd) << "udisks did not mount" << objectPath << ":" << reply.error().message();
        // A drive's mount has no fallback, so a failed drive mount shows nothing.
        if (!fallback.isEmpty())
            showLocation(fallback);
    });
}

void DiscOpener::discIs(std::uint64_t disc)
{
    // Reporting the same disc again changes nothing, so its loops stay attached.
    if (disc == m_disc)
        return;
    m_disc = disc;
    // std::exchange empties m_attached before the detach calls go out, leaving the list free for
    // the new disc's loops.
    for (const QString &loop : std::exchange(m_attached, {}))
        detach(loop, true);
}

void DiscOpener::detach(const QString &loop, bool unmountFirst)
{
    const auto deleteLoop = [this, loop] {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, loop, kLoop, QStringLiteral("Delete"));
        call << QVariantMap {};
        whenAnswered(bus().asyncCall(call), [loop](const QDBusPendingCall &answer) {
            if (answer.isError())
                qCDebug(lcCd) << "udisks did not detach" << loop << ":" << answer.error().message();
        });
    };
    // Used for loops attached after their disc went, which were never mounted.
    if (!unmountFirst) {
        deleteLoop();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, loop, kFilesystem, QStringLiteral("Unmount"));
    call << QVariantMap {};
    // Listed while the Unmount is pending, so the destructor still deletes the loop if the program
    // ends first.
    m_unmounting << loop;
    // Detached even when it stays mounted (something still reads it): the kernel lets it go once unmounted.
    whenAnswered(bus().asyncCall(call), [this, loop, deleteLoop](const QDBusPendingCall &answer) {
        if (answer.isError())
            qCDebug(lcCd) << "udisks did not unmount" << loop << ":" << answer.error().message();
        m_unmounting.removeAll(loop);
        deleteLoop();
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
        // done receives true only when udisks answered without an error.
        done(!answer.isError());
    });
}

void DiscOpener::showLocation(const QString &location)
{
    // An empty location, such as a fallback that was never set, opens nothing.
    if (location.isEmpty())
        return;
    qCDebug(lcCd) << "xdg-open" << location;
    // Started detached, so the opener never waits for it; only a failure to start xdg-open is
    // seen, not whether anything opened.
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), { location }))
        qCDebug(lcCd) << "cannot start xdg-open on" << location;
}

} // namespace ombrel::linux_platform
