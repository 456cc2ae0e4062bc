#pragma once

#include "platform/linux/cd/CdSource.h"
#include "platform/linux/cd/DiscSurvey.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QDBusPendingCall;

namespace ombrel::linux_platform {

// How a disc is shown on the desktop.
struct DiscOpening
{
    enum class Kind
    {
        Location, // hand target to the desktop as it is
        MountDevice, // mount the drive target through udisks, then show where it went
        AttachImage, // attach the image target read-only through udisks, mount it, show where it went
    };
    Kind kind = Kind::Location;
    std::string target;
    // Shown when udisks refuses: the folder that holds an image.
    std::string fallback;
    bool operator==(const DiscOpening &) const = default;
};

// The way to show the disc that state describes.
DiscOpening openingFor(const CdSource &source, const DiscState &state);

// Shows discs through the desktop: udisks (org.freedesktop.UDisks2, asynchronous D-Bus calls) mounts and
// attaches, xdg-open shows the result. Never waits: every answer arrives through the event loop. Failures
// are logged and end the attempt. The images it attached are detached again when their disc goes, and
// when the opener goes with the program.
class DiscOpener final : public QObject
{
public:
    // busAddress: where udisks is reached; empty for the system bus.
    explicit DiscOpener(QString busAddress, QObject *parent = nullptr);
    ~DiscOpener() override;

    // Shows the disc whose DiscState::insertion is disc.
    void show(const DiscOpening &opening, std::uint64_t disc);
    // The disc in now (0 for none): images attached for any other are unmounted and detached.
    void discIs(std::uint64_t disc);
    // Unmounts the drive's disc, then calls done with whether it worked.
    void unmount(const std::string &device, std::function<void(bool)> done);

private:
    QDBusConnection bus();
    void mountThenShow(const QString &objectPath, const QString &fallback, int attemptsLeft, std::uint64_t disc);
    void attachThenShow(const std::string &image, const QString &fallback, std::uint64_t disc);
    void showLocation(const QString &location);
    void detach(const QString &loop, bool unmountFirst);
    // Calls done with the reply once it arrives.
    void whenAnswered(const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> done);

    QString m_busAddress;
    std::optional<QDBusConnection> m_bus;
    // Loop devices that udisks attached at this opener's request for the disc in now (object paths): no
    // others are ever detached.
    QStringList m_attached;
    // Those of a disc that went, waiting for their unmount before they are detached.
    QStringList m_unmounting;
    // The disc in now, so that an answer about a disc that went is known as such.
    std::uint64_t m_disc = 0;
};

// The udisks object of a block device such as /dev/sr0.
QString udisksBlockObject(const std::string &device);

} // namespace ombrel::linux_platform
