// A write puts the new profile on the disk before it takes the old one's place, and its folder after.
#include "FakeDurableFiles.h"
#include "TempFolder.h"
#include "settings/classINI.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// Counts the lines written for each category.
class CountingLog final : public Log
{
public:
    bool enabled(LogCategory) const override { return true; }
    void write(LogCategory category, const std::string &) override
    {
        if (category == LogCategory::Settings)
            ++lines;
    }
    int lines = 0;
};

class DurableWrite : public ::testing::Test
{
protected:
    DurableWrite()
    {
        disk.journal = &journal;
        writeFile(path, "[S]\nk=1\n");
        store.Create(path);
    }

    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(temp.path()), std::filesystem::directory_iterator {}));
    }

    TempFolder temp;
    const std::string path = temp / "OBv10.ini";
    Journal journal;
    FakeDurableFiles disk;
    CountingLog log;
    classINI store { disk, &log };
};

TEST_F(DurableWrite, SyncsTheNewFileBeforeTheRenameAndTheFolderAfter)
{
    store.Data("S", "k", 2);

    EXPECT_EQ(journal.entries,
        (std::vector<std::string> { "disk: create OBv10.ini.tmp", "disk: write OBv10.ini.tmp",
            "disk: sync OBv10.ini.tmp", "disk: rename OBv10.ini.tmp -> OBv10.ini",
            "disk: sync folder " + temp.path().filename().string() }));
    EXPECT_EQ(readFile(path), "[S]\nk=2\n");
    EXPECT_EQ(log.lines, 0);
}

TEST_F(DurableWrite, FailedSyncIsAFailedWrite)
{
    disk.failSync = true;

    store.Data("S", "k", 2);

    EXPECT_TRUE(journal.matching("disk: rename").empty());
    EXPECT_EQ(readFile(path), "[S]\nk=1\n");
    EXPECT_EQ(filesInFolder(), 1u) << "no temporary file left beside it";
    EXPECT_EQ(store.Data("S", "k"), 1);
}

// The new file is in place; only a power cut before the folder reaches the disk could bring back the old.
TEST_F(DurableWrite, FailedFolderSyncKeepsTheWriteAndIsLogged)
{
    disk.failFolderSync = true;

    store.Data("S", "k", 2);

    EXPECT_EQ(readFile(path), "[S]\nk=2\n");
    EXPECT_EQ(store.Data("S", "k"), 2);
    EXPECT_EQ(filesInFolder(), 1u);
    EXPECT_EQ(log.lines, 1);
}

} // namespace
