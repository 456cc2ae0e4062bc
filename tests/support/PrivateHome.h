#pragma once

#include <filesystem>
#include <stdlib.h>
#include <string>

namespace ombrel::test {

// A home and XDG folders of the test program's own for as long as it runs: whatever it reaches through them
// (a sound client's runtime link, a desktop lookup, a profile) stays out of the real home of the user who
// runs the tests. Tests that need other folders still set their own.
class PrivateHome
{
public:
    PrivateHome()
    {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrel-test-home.XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        m_root = pattern;
        for (const char *name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" }) {
            const std::filesystem::path folder = m_root / name;
            std::filesystem::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
    }
    ~PrivateHome()
    {
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    bool isValid() const { return !m_root.empty(); }

private:
    std::filesystem::path m_root;
};

} // namespace ombrel::test
