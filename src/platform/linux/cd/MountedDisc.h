#pragma once

#include "platform/OpticalDrive.h"

#include <string>
#include <vector>

namespace ombrel::linux_platform {

// A disc read through the folder where the desktop mounted it. Both throw PlatformError when the
// folder cannot be listed.
DiscProbe probeFolder(const std::string &root);
// The files MPEGAV/*.DAT under root, folder and files matched without regard to case, in listing order.
std::vector<std::string> videoFilesIn(const std::string &root);

// What the drive's status answer means: returns for a disc in a closed tray, throws PlatformError for no
// disc, an open tray, a drive that is not ready, or an answer it does not know.
void requireDiscStatus(int driveStatus);
// Asks the drive for its status without a blocking open, which would close an open tray; throws as above,
// and when the device cannot be opened.
void requireDiscInDrive(const std::string &device);

} // namespace ombrel::linux_platform
