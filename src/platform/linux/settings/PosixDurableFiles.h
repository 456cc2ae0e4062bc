#pragma once

#include "platform/DurableFiles.h"

namespace ombrel::linux_platform {

// New files held with an flock(2) lock while they are written, fsync(2) for files and folders.
class PosixDurableFiles final : public DurableFiles
{
public:
    std::unique_ptr<NewFile> create(const std::string &path) override;
    // Takes the lock without waiting and removes the file while holding it, so that a writer that locks
    // it a moment later sees its file gone and starts another.
    Leftover removeAbandoned(const std::string &path) override;
    bool syncFolder(const std::string &folder) override;
    std::optional<FileIdentity> identity(const std::string &path) const override;
};

} // namespace ombrel::linux_platform
