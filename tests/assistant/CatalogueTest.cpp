/*
 * Tests how the assistant builds its character list from the data folder's MSAgent/Chars listing
 * in the fake file system. displayName turns a file name into the shown name, and
 * FillCharacterList fills the combo sorted without regard to case. Showing the main window lists
 * the folder again and keeps the chosen character. CatalogueTest::installed sets the data folder
 * and listing for the shared harness, while the table tests make a fresh AppHarness per case so no
 * list or message carries over.
 */
#include "AssistantFixture.h"
#include "assistant/DisplayName.h"

#include <algorithm>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// The characters folder under each test's data folder.
const std::string kFolder = "/data/ombrel/MSAgent/Chars";

class CatalogueTest : public AssistantTest
{
protected:
    // Sets only the listing; the folder is not added to files.existing.
    void installed(std::vector<std::string> fileNames)
    {
        // Set with a trailing slash here and without one elsewhere; the same kFolder listing must
        // be found either way.
        h.fake.files.dataDir = "/data/ombrel/";
        h.fake.files.folders[kFolder] = std::move(fileNames);
    }
};

} // namespace

TEST(DisplayName, IsTheTextBeforeTheFirstDotCapitalised)
{
    // The name ends at the first dot, with the first letter upper case and the rest lower case.
    // Non-ASCII first letters stay as they are, and a file that is only an extension gives an
    // empty name.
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
    // Non-ACS files are left out, and two files with one display name are both listed.
    installed({ "Rusty.ACS", "mocha.acs", "readme.txt", "Gizmo.acs", "pebble.acs", "MOCHA.ACS" });
    assistant.FillCharacterList();
    EXPECT_EQ(options.comboItems(), (std::vector<std::string> { "Gizmo", "Mocha", "Mocha", "Pebble", "Rusty" }));
    // Filling the list selects nothing.
    EXPECT_EQ(options.comboIndex(), -1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CatalogueTest, OrderDoesNotDependOnTheListing)
{
    // Each turn rotates the listing by one, so every file leads once, and all turns must give the
    // same sorted list.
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
        // Every message box shown carries the program title.
        for (const auto &shown : fresh.fake.dialogs.messages)
            EXPECT_EQ(shown.title, "Ombrel v1.0");
    }
}

// A character made or copied in while the program runs is listed the next time the window is shown; the chosen
// one stays chosen under its new index, with nothing loaded again, and stays listed while its file is gone.
TEST_F(CatalogueTest, ShowingTheWindowListsWhatTheFolderHoldsNow)
{
    struct Case
    {
        const char *what;
        std::vector<std::string> before;
        const char *chosen; // nullptr: none
        std::vector<std::string> after;
        std::vector<std::string> listed;
        int index;
    };
    // The expected index follows the chosen name into the new sorted list. Pip moves from 1 to 2
    // when Aster sorts first, and with two Pip entries it is the first Pip, at 1.
    const std::vector<Case> cases = {
        { "one added before the chosen", { "Pip.ACS", "Orbit.ACS" }, "Pip", { "Pip.ACS", "Orbit.ACS", "aster.ACS" },
            { "Aster", "Orbit", "Pip" }, 2 },
        { "one added, none chosen", { "Pip.ACS" }, nullptr, { "Pip.ACS", "Zed.ACS" }, { "Pip", "Zed" }, -1 },
        { "another removed", { "Pip.ACS", "Orbit.ACS" }, "Pip", { "Pip.ACS" }, { "Pip" }, 0 },
        { "the chosen removed stays", { "Pip.ACS", "Orbit.ACS" }, "Orbit", { "Pip.ACS", "Zed.ACS" },
            { "Orbit", "Pip", "Zed" }, 0 },
        { "nothing changed", { "Pip.ACS", "Orbit.ACS" }, "Pip", { "Orbit.ACS", "Pip.ACS" }, { "Orbit", "Pip" }, 1 },
        { "two of one name", { "Pip.ACS", "pip.acs" }, "Pip", { "Pip.ACS", "pip.acs", "Ann.ACS" },
            { "Ann", "Pip", "Pip" }, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness fresh;
        fresh.fake.files.dataDir = "/data/ombrel";
        fresh.fake.files.existing.insert(kFolder);
        fresh.fake.files.folders[kFolder] = c.before;
        OptionsState &state = fresh.app->options;
        fresh.app->assistant.FillCharacterList();
        if (c.chosen) {
            // Made loadable before the index is set, since setting the index loads the character.
            fresh.fake.agent.loadableFiles.insert(std::string(c.chosen) + ".ACS");
            const auto &items = state.comboItems();
            // Selects the first entry with the chosen name.
            state.setComboIndex(static_cast<int>(std::find(items.begin(), items.end(), c.chosen) - items.begin()));
        }
        fresh.fake.files.folders[kFolder] = c.after;
        // Cleared so only entries made while the window is shown are checked for a load.
        fresh.fake.journal.entries.clear();
        fresh.app->main.showWindow();
        EXPECT_EQ(state.comboItems(), c.listed);
        EXPECT_EQ(state.comboIndex(), c.index);
        // The fake window's combo must match the option state in both items and index.
        EXPECT_EQ(fresh.fake.window.at(Control::comboAssistant).items, c.listed);
        EXPECT_EQ(fresh.fake.window.at(Control::comboAssistant).index, c.index);
        // The chosen character is not loaded again.
        for (const std::string &entry : fresh.fake.journal.entries)
            EXPECT_EQ(entry.find("agent:"), std::string::npos) << entry;
        EXPECT_TRUE(fresh.fake.dialogs.messages.empty());
    }
}
