/*
 * Tests the start-up entry and the program path it registers. A profile with only RunAtStartup
 * changed is started and the autostart calls are checked: 1 writes the program path, 0 writes an
 * empty value, and 2 leaves the entry alone. Clicking the box rewrites the entry on each click.
 * ProgramPath checks that the folder taken from the program's path ends with exactly one
 * separator.
 */
#include "SettingsFixture.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace ombrel;
using namespace ombrel::test;

namespace {

struct StoredRunAtStartup
{
    const char *name;
    const char *line;
    std::vector<std::string> calls;
};

void PrintTo(const StoredRunAtStartup &c, std::ostream *out)
{
    *out << c.name;
}

class StartUpEntry : public SettingsTest, public ::testing::WithParamInterface<StoredRunAtStartup>
{
};

// Every start rewrites the entry from the stored value, unless it equals the indeterminate start.
TEST_P(StartUpEntry, FollowsTheStoredValue)
{
    std::string content = kDefaultProfile;
    // 14 is the length of "RunAtStartup=1", which the default profile holds.
    content.replace(content.find("RunAtStartup=1"), 14, GetParam().line);
    writeProfile(content);
    start();
    EXPECT_EQ(fake.autostart.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpEntry,
    ::testing::Values(StoredRunAtStartup { "on", "RunAtStartup=1", { "Ombrel v1.0=/opt/Ombrel Apps/ombrel" } },
        StoredRunAtStartup { "off", "RunAtStartup=0", { "Ombrel v1.0=" } },
        StoredRunAtStartup { "indeterminate", "RunAtStartup=2", {} }),
    [](const ::testing::TestParamInfo<StoredRunAtStartup> &testCase) { return std::string(testCase.param.name); });

TEST_F(SettingsTest, ClickingRunAtStartupRewritesTheEntry)
{
    start();
    // Clears the call made by start so that only the two clicks count.
    fake.autostart.calls.clear();
    fake.window.clickValue(Control::chkRunAtStartup, 0);
    fake.window.clickValue(Control::chkRunAtStartup, 1);
    EXPECT_EQ(
        fake.autostart.calls, (std::vector<std::string> { "Ombrel v1.0=", "Ombrel v1.0=/opt/Ombrel Apps/ombrel" }));
}

struct ProgramPlace
{
    const char *program;
    const char *folder;
};

void PrintTo(const ProgramPlace &c, std::ostream *out)
{
    *out << c.program;
}

class ProgramPath : public SettingsTest, public ::testing::WithParamInterface<ProgramPlace>
{
};

TEST_P(ProgramPath, FolderEndsWithOneSeparator)
{
    fake.files.program = GetParam().program;
    EXPECT_EQ(app->startUp.ExePath(), GetParam().program);
    EXPECT_EQ(app->startUp.AppPathWithSlash(), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramPath,
    ::testing::Values(ProgramPlace { "/usr/bin/ombrel", "/usr/bin/" },
        ProgramPlace { "/opt/Ombrel Apps/ombrel", "/opt/Ombrel Apps/" }, ProgramPlace { "/P", "/" }));

} // namespace
