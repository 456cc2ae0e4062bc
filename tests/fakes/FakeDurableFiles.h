#pragma once

#include "Journal.h"
#include "platform/DurableFiles.h"

#include <set>
#include <string>

namespace ombrel::test {

// Real files, with every create, write, sync, rename and removal noted in the journal ("disk: sync
// OBv10.ini.tmp"). Paths are noted by their last part, a temporary file's number left out, so that runs in
// two temporary folders note the same.
// Holds are not real: a file is held while this fake's NewFile for it is open, or while it is in
// heldElsewhere.
class FakeDurableFiles final : public DurableFiles
{
public:
    std::unique_ptr<NewFile> create(const std::string &path) override;
    Leftover removeAbandoned(const std::string &path) override;
    bool syncFolder(const std::string &folder) override;
    std::optional<FileIdentity> identity(const std::string &path) const override;

    Journal *journal = nullptr;
    void note(const std::string &call, const std::string &path, const std::string &to = {});
    // Files that another, live process holds.
    std::set<std::string> heldElsewhere;
    // Answer removeAbandoned as a file system without locks does.
    bool withoutLocks = false;
    // Every write of a new file fails, as on a full disk.
    bool failWrite = false;
    bool failSync = false;
    bool failFolderSync = false;
    // Files held by this fake's open NewFiles.
    std::set<std::string> open;
};

} // namespace ombrel::test
