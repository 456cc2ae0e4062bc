#include "AssistantFixture.h"
#include "assistant/DisplayName.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

const std::string kFolder = "/data/ombrel/MSAgent/Chars";

class CatalogueTest : public AssistantTest
{
protected:
    void installed(std::vector<std::string> fileNames)
    {
        h.fake.files.dataDir = "/data/ombrel/";
        h.fake.files.folders[kFolder] = std::move(fileNames);
    }
};

} // namespace

TEST(DisplayName, IsTheTextBeforeTheFirstDotCapitalised)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "mocha.acs", "Mocha" },
        { "MOCHA.ACS", "Mocha" },
        { "my.char.acs", "My" },
        { "pebble.acs", "Pebble" },
        { "Rusty.ACS", "Rusty" },
        { "x.acs", "X" },
        { "dOT.Acs", "Dot" },
        { ".ACS", "" },
        { "éve.acs", "éve" },
        { "Ünal.ACS", "Ünal" },
        { "r2d2.acs", "R2d2" },
    };
    for (const auto &[file, display] : cases)
        EXPECT_EQ(displayName(file), display) << file;
}

TEST_F(CatalogueTest, ListsDisplayNamesInCaseInsensitiveOrder)
{
    installed({ "Rusty.ACS", "mocha.acs", "readme.txt", "Gizmo.acs", "pebble.acs", "MOCHA.ACS" });
    assistant.FillCharacterList();
    EXPECT_EQ(options.comboItems(), (std::vector<std::string> { "Gizmo", "Mocha", "Mocha", "Pebble", "Rusty" }));
    EXPECT_EQ(options.comboIndex(), -1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CatalogueTest, OrderDoesNotDependOnTheListing)
{
    std::vector<std::string> files = { "c.acs", "B.acs", "a.ACS", "D.acs" };
    std::vector<std::string> first;
    for (int turn = 0; turn < 4; ++turn) {
        AppHarness other;
        other.fake.files.dataDir = "/data/ombrel";
        other.fake.files.folders[kFolder] = files;
        other.app->assistant.FillCharacterList();
        if (turn == 0)
            first = other.app->options.comboItems();
        EXPECT_EQ(other.app->options.comboItems(), first);
        std::rotate(files.begin(), files.begin() + 1, files.end());
    }
    EXPECT_EQ(first, (std::vector<std::string> { "A", "B", "C", "D" }));
}

TEST_F(CatalogueTest, FailuresAndEmptyListings)
{
    struct Case
    {
        const char *what;
        std::vector<std::string> files;
        bool folderMissing;
        bool listingFails;
        std::vector<std::string> listed;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        { "no character file", { "notes.txt" }, false, false, {}, {} },
        { "no characters folder", {}, true, false, {}, {} },
        { "folder unreadable", { "pebble.acs" }, false, true, {}, { "Error in Finding Assistant" } },
        // A hidden file names no character: it is left out, and the rest are listed.
        { "nameless file is left out", { "Mocha.acs", ".ACS", "Pebble.acs" }, false, false, { "Mocha", "Pebble" }, {} },
        { "names around it stay", { "Mocha.acs", ".acs", "(old).acs" }, false, false, { "(old)", "Mocha" }, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness fresh;
        fresh.fake.files.dataDir = "/data/ombrel";
        if (!c.folderMissing)
            fresh.fake.files.existing.insert(kFolder);
        fresh.fake.files.folders[kFolder] = c.files;
        // Listing a folder that is not there fails, as on the real file system.
        fresh.fake.files.failList = c.listingFails || c.folderMissing;
        fresh.app->assistant.FillCharacterList();
        EXPECT_EQ(fresh.app->options.comboItems(), c.listed);
        EXPECT_EQ(fresh.fake.dialogs.messageTexts(), c.messages);
        for (const auto &shown : fresh.fake.dialogs.messages)
            EXPECT_EQ(shown.title, "Ombrel v1.0");
    }
}
