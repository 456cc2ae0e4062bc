#pragma once

#include "platform/DurableFiles.h"
#include "platform/Log.h"
#include "settings/ProfileFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel {

// One profile (INI) file, read and written one value at a time. Every read sees the file as it is on disk
// (an unchanged file is served from the copy last read), every write replaces the whole file at once
// (written beside it, put on the disk, then renamed over it), so that no interruption, not even a power
// cut, can leave it half written.
class classINI
{
public:
    // disk writes the file; log, when given, hears of a write that a power cut could still undo.
    explicit classINI(DurableFiles &disk, Log *log = nullptr)
        : m_disk(disk)
        , m_log(log)
    {
    }

    // Binds the store to the file at sFile_; nothing is opened.
    void Create(const std::string &sFile_);

    // The integer under section and key; -1 when the file, section or key is missing or the value empty.
    // Throws std::overflow_error for a number outside the 16-bit range.
    std::int16_t Data(const std::string &sSection_, const std::string &sKey_) const;
    // Stores iData_ as decimal text. Silent when the file cannot be written.
    void Data(const std::string &sSection_, const std::string &sKey_, std::int16_t iData_);

    // The text under section and key, at most 254 characters; empty when missing.
    std::string Text(const std::string &sSection_, const std::string &sKey_) const;
    // Stores sText_, line breaks turned into blanks. Silent when the file cannot be written.
    void Text(const std::string &sSection_, const std::string &sKey_, const std::string &sText_);

    // Stores the values in order with one replace of the file, which ends as the same writes one at a time
    // would leave it. No when the file could not be written: it is then as it was.
    [[nodiscard]] profile::Written write(const std::vector<profile::ValueWrite> &values);

    // Whether the file can be read: missing, readable, or there but unreadable (a folder, a FIFO, no permission).
    profile::FileState state() const;

private:
    DurableFiles &m_disk;
    Log *m_log;
    std::string m_file;
    mutable profile::FileCache m_cache;
};

} // namespace ombrel
