#pragma once

#include "platform/linux/cd/CdSource.h"
#include "platform/linux/cd/DiscSurvey.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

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
// are logged and end the attempt.
class DiscOpener final : public QObject
{
public:
    // busAddress: where udisks is reached; empty for the system bus.
    explicit DiscOpener(QString busAddress, QObject *parent = nullptr);
    ~DiscOpener() override;

    void show(const DiscOpening &opening);
    // Unmounts the drive's disc, then calls done with whether it worked.
    void unmount(const std::string &device, std::function<void(bool)> done);

private:
    QDBusConnection bus();
    void mountThenShow(const QString &objectPath, const QString &fallback, int attemptsLeft);
    void attachThenShow(const std::string &image, const QString &fallback);
    void showLocation(const QString &location);
    // Calls done with the reply once it arrives.
    void whenAnswered(const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> done);

    QString m_busAddress;
    std::optional<QDBusConnection> m_bus;
};

// The udisks object of a block device such as /dev/sr0.
QString udisksBlockObject(const std::string &device);

} // namespace ombrel::linux_platform
