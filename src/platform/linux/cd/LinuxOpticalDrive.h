#pragma once

#include "platform/OpticalDrive.h"
#include "platform/linux/cd/CdSource.h"

#include <optional>

namespace ombrel::linux_platform {

// The supervised drive or disc image: its disc's state, its Video CD files and its tray.
class LinuxOpticalDrive final : public OpticalDrive
{
public:
    // source is what is supervised, nothing for a computer without an optical drive.
    explicit LinuxOpticalDrive(std::optional<CdSource> source);

    std::string firstDrive() override;
    DiscProbe probe(const std::string &drive) override;
    std::vector<std::string> listVideoFiles(const std::string &drive) override;
    std::string rootFolder(const std::string &drive) override;
    void setDoor(const std::string &drive, bool open) override;

private:
    const CdSource &source() const;
    // Throws unless the drive reports a disc in a closed tray; asked without a blocking open.
    void requireDisc() const;
    // Where a drive's disc is mounted, empty for an image or an unmounted disc.
    std::string mountPoint() const;

    std::optional<CdSource> m_source;
};

} // namespace ombrel::linux_platform
