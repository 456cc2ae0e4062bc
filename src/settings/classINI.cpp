/*
 * Binds one profile path, then serves reads through an indexed copy kept in m_cache and sends
 * writes through profile::writeValues. Create must run first, since m_file is otherwise empty. The
 * single-value setters wrap one write in a one-element list and drop its result.
 */
#include "settings/classINI.h"

#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

#include <limits>
#include <stdexcept>

namespace ombrel {

void classINI::Create(const std::string &sFile_)
{
    m_file = sFile_;
    // The cache is emptied so that a copy read from an earlier path is never served for the new
    // one.
    m_cache = {};
}

profile::FileState classINI::state() const
{
    return profile::probe(m_file);
}

std::int16_t classINI::Data(const std::string &sSection_, const std::string &sKey_) const
{
    const profile::FileCache *file = profile::readIndexed(m_disk, m_file, m_cache);
    if (!file)
        return -1;
    const std::optional<std::string> value = profile::findValue(file->content, file->sections, sSection_, sKey_);
    // An empty value such as "Time=" returns -1, like a missing key, rather than the 0
    // leadingInteger would give.
    if (!value || value->empty())
        return -1;
    const std::int64_t number = profile::leadingInteger(*value);
    // "40000" yields 40000, which is above 32767, so this throws. LoadSettings catches that and
    // resets to the defaults.
    if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("profile value " + sSection_ + "/" + sKey_ + " outside the 16-bit range");
    return static_cast<std::int16_t>(number);
}

void classINI::Data(const std::string &sSection_, const std::string &sKey_, std::int16_t iData_)
{
    (void)write({ { sSection_, sKey_, std::to_string(iData_) } });
}

std::string classINI::Text(const std::string &sSection_, const std::string &sKey_) const
{
    const profile::FileCache *file = profile::readIndexed(m_disk, m_file, m_cache);
    if (!file)
        return {};
    const std::optional<std::string> value = profile::findValue(file->content, file->sections, sSection_, sKey_);
    if (!value)
        return {};
    // The limit counts UTF-8 characters, not bytes.
    return profile::firstCharacters(*value, profile::kMaxTextLength);
}

void classINI::Text(const std::string &sSection_, const std::string &sKey_, const std::string &sText_)
{
    (void)write({ { sSection_, sKey_, sText_ } });
}

profile::Written classINI::write(const std::vector<profile::ValueWrite> &values)
{
    const profile::Written written = profile::writeValues(m_disk, m_file, values, &m_cache);
    // The values stand either way; only the log hears that their folder could not be put on the disk.
    if (written == profile::Written::NotOnDisk && m_log && m_log->enabled(LogCategory::Settings))
        m_log->write(LogCategory::Settings, "profile folder not synced after writing " + m_file);
    return written;
}

} // namespace ombrel
