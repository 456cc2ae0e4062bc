#pragma once

#include <string>
#include <vector>

namespace ombrel::test {

// One list of what every fake was asked, in the order asked: "agent: speak CharId ...", "window: hide".
struct Journal
{
    std::vector<std::string> entries;
    void add(const std::string &who, const std::string &what) { entries.push_back(who + ": " + what); }
    // The entries that start with prefix ("agent: speak").
    std::vector<std::string> matching(const std::string &prefix) const
    {
        std::vector<std::string> found;
        for (const std::string &entry : entries) {
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(entry);
        }
        return found;
    }
    void clear() { entries.clear(); }
};

} // namespace ombrel::test
