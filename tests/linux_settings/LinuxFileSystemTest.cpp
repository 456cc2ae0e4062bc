/*
 * Checks the Linux file system adapter against real temporary folders. It covers where the data
 * folder lies and when it is made, and how the factory picks the data home from XDG_DATA_HOME and
 * HOME. It also covers listing files by extension, testing whether a path exists, and which path
 * is reported for the running program. Each test makes its own QTemporaryDir, so no state carries
 * over between cases. The parameterised cases set the environment through ScopedEnv before
 * makeFileSystem is called, so the factory has to read the variables at that call.
 */
#include "platform/linux/settings/LinuxFileSystem.h"

#include "ScopedEnv.h"
#include "platform/Types.h"
#include "platform/linux/Factories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using namespace ombrel;
using namespace ombrel::linux_platform;
using ombrel::test::ScopedEnv;

namespace {

void touch(const QString &path)
{
    QFile file(path);
    // Opening for writing makes an empty file. A failed ASSERT here only returns from touch, so
    // the calling test goes on and fails later.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(LinuxFileSystem, DataFolderIsCreatedUnderTheDataHome)
{
    QTemporaryDir temp;
    const std::string home = temp.path().toStdString() + "/share";
    LinuxFileSystem files(home);
    EXPECT_EQ(files.dataFolder(), home + "/ombrel");
    // Constructing the adapter makes nothing on disk; even the parent "share" appears only after
    // createDataFolder, which must therefore create missing parents too.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home)));
    files.createDataFolder();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(home + "/ombrel")).isDir());
}

TEST(LinuxFileSystem, NoHomeGivesNoFolder)
{
    // An empty home gives an empty folder rather than "/ombrel", so nothing is placed at the root.
    LinuxFileSystem files("");
    EXPECT_EQ(files.dataFolder(), "");
}

struct HomeCase
{
    const char *name;
    std::optional<std::string> dataHome; // relative to the temporary folder when it starts without '/'
    std::optional<std::string> home;
    // The expected path is appended to the root as it stands, so it must begin with '/'.
    const char *expected; // under the temporary folder
};

void PrintTo(const HomeCase &c, std::ostream *out)
{
    *out << c.name;
}

class DataHome : public ::testing::TestWithParam<HomeCase>
{
};

TEST_P(DataHome, FollowsTheBaseDirectoryRules)
{
    QTemporaryDir temp;
    const std::string root = temp.path().toStdString();
    const HomeCase &c = GetParam();
    // Only values starting with '+' are rewritten, for example "+/data" becomes root + "/data". An
    // unset, empty or other value, "relative/data" among them, reaches the variable unchanged.
    auto place = [&](const std::optional<std::string> &value) -> std::optional<std::string> {
        if (!value || value->empty() || (*value)[0] != '+')
            return value;
        return root + value->substr(1);
    };
    ScopedEnv data("XDG_DATA_HOME", place(c.dataHome));
    ScopedEnv home("HOME", place(c.home));
    // A set absolute XDG_DATA_HOME wins. An unset, empty or relative one falls back to HOME plus
    // "/.local/share/ombrel".
    EXPECT_EQ(makeFileSystem()->dataFolder(), root + c.expected);
}

// "+" stands for the temporary folder.
INSTANTIATE_TEST_SUITE_P(Cases, DataHome,
    ::testing::Values(HomeCase { "dataHomeSet", "+/data", "+/home", "/data/ombrel" },
        HomeCase { "dataHomeUnset", std::nullopt, "+/home", "/home/.local/share/ombrel" },
        HomeCase { "dataHomeEmpty", "", "+/home", "/home/.local/share/ombrel" },
        HomeCase { "dataHomeRelative", "relative/data", "+/home", "/home/.local/share/ombrel" }),
    [](const ::testing::TestParamInfo<HomeCase> &testCase) { return std::string(testCase.param.name); });

TEST(LinuxFileSystem, ListsCharacterFilesWithoutRegardToCase)
{
    QTemporaryDir temp;
    // "notes.txt" and "acs" must not match, the latter having no dot before the extension; ".ACS"
    // is a whole name that does match.
    for (const char *name : { "rusty.acs", "Pebble.ACS", "mocha.Acs", "notes.txt", "acs", ".ACS" })
        touch(temp.filePath(QString::fromUtf8(name)));
    // A folder named like a character file must be left out, so only files are listed.
    QDir(temp.path()).mkdir(QStringLiteral("folder.acs"));

    LinuxFileSystem files(temp.path().toStdString());
    // They come in the order the folder lists them; the logic sorts them.
    std::vector<std::string> names = files.listFiles(temp.path().toStdString(), ".ACS");
    std::sort(names.begin(), names.end());
    // std::sort orders by byte value, so '.' and 'P' come before lowercase letters, giving ".ACS",
    // "Pebble.ACS", "mocha.Acs", "rusty.acs".
    EXPECT_EQ(names, (std::vector<std::string> { ".ACS", "Pebble.ACS", "mocha.Acs", "rusty.acs" }));
}

TEST(LinuxFileSystem, MissingFolderListsNothing)
{
    QTemporaryDir temp;
    LinuxFileSystem files(temp.path().toStdString());
    // A missing folder is not an error and yields an empty list.
    EXPECT_TRUE(files.listFiles(temp.filePath(QStringLiteral("none")).toStdString(), ".ACS").empty());
}

TEST(LinuxFileSystem, FolderThatCannotBeReadFails)
{
    QTemporaryDir temp;
    touch(temp.filePath(QStringLiteral("plain")));
    LinuxFileSystem files(temp.path().toStdString());
    // A path that is a plain file, unlike a missing one, is expected to throw PlatformError.
    EXPECT_THROW(files.listFiles(temp.filePath(QStringLiteral("plain")).toStdString(), ".ACS"), PlatformError);
}

TEST(LinuxFileSystem, Exists)
{
    QTemporaryDir temp;
    touch(temp.filePath(QStringLiteral("here")));
    LinuxFileSystem files(temp.path().toStdString());
    EXPECT_TRUE(files.exists(temp.filePath(QStringLiteral("here")).toStdString()));
    EXPECT_FALSE(files.exists(temp.filePath(QStringLiteral("gone")).toStdString()));
}

TEST(LinuxFileSystem, ProgramPathIsTheRealExecutable)
{
    LinuxFileSystem files("");
    // With one argument the program path is the canonical path of this test executable, with any
    // links resolved.
    EXPECT_EQ(
        files.programPath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath().toStdString());

    QTemporaryDir temp;
    // The link points at a path that need not exist. The adapter given the link is expected to
    // report the target text unchanged, blank included.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/Ombrel Apps/ombrel"), temp.filePath(QStringLiteral("exe"))));
    LinuxFileSystem linked("", temp.filePath(QStringLiteral("exe")).toStdString());
    EXPECT_EQ(linked.programPath(), "/usr/bin/Ombrel Apps/ombrel");
}

} // namespace
