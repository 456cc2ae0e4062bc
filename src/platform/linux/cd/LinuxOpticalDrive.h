#pragma once

#include "platform/OpticalDrive.h"
#include "platform/linux/cd/CdSource.h"
#include "platform/linux/cd/DiscOpener.h"
#include "platform/linux/cd/DriveWatch.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ombrel::linux_platform {

// How the drive is reached; the defaults are the real ones.
struct DriveSettings
{
    // Where udisks is reached; empty for the system bus.
    QString udisksBus;
    // How often the drive is asked whether its disc changed.
    std::chrono::milliseconds period { 1000 };
    // Reads a disc (surveyDisc); tests slow it down.
    std::function<DiscState(const CdSource &)> survey;
};

// The supervised drive or disc image. Its own thread watches the disc (DriveWatch); every call here
// answers from what that thread last learned and returns at once.
class LinuxOpticalDrive final : public OpticalDrive
{
public:
    // source is what is supervised, nothing for a computer without an optical drive.
    explicit LinuxOpticalDrive(std::optional<CdSource> source, const DriveSettings &settings = {});
    ~LinuxOpticalDrive() override;

    std::string firstDrive() override;
    DiscProbe probe(const std::string &drive) override;
    std::vector<std::string> listVideoFiles(const std::string &drive) override;
    void openDisc(const std::string &drive) override;
    void setDoor(const std::string &drive, bool open) override;

    // What the drive's thread last learned.
    DiscState latest() const;
    // Discs read since the start.
    int surveys() const;

private:
    // Throws PlatformError unless a disc can be read.
    DiscState readable() const;

    std::optional<CdSource> m_source;
    std::unique_ptr<DiscOpener> m_opener;
    std::unique_ptr<DriveWatch> m_watch;
};

} // namespace ombrel::linux_platform
