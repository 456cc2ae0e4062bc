/*
 * Loads a character by selecting it in the options combo and checks the order of agent calls:
 * load, position, sound, command list, show. Other tests check what each failing call reports and
 * what still runs, switching to another character, an unloadable file, and placing a character
 * from its saved or dragged position. The rest cover reading the position back, hiding with the
 * animation table, and a program ending during the load. Most tests share the fixture's app
 * through choose(). Cases that need untouched options build their own AppHarness, so nothing from
 * SetUp carries over.
 */
#include "AssistantFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// Every load sends these calls: the command list is cleared first, then the seven commands are
// added with id, name and menu caption.
const std::vector<std::string> kCommandCalls = {
    "commands.removeAll CharId",
    "commands.add CharId Help &Help",
    "commands.add CharId Exit &Exit",
    "commands.add CharId Options &Options",
    "commands.add CharId PlayVCD &Play VCD",
    "commands.add CharId Close &Close CD Tray",
    "commands.add CharId Eject E&ject CD Tray",
    "commands.add CharId SpeakTime &SpeakTime",
};

// head is taken by value, so appending to it never touches the caller's vector.
std::vector<std::string> concat(std::vector<std::string> head, const std::vector<std::string> &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class LoadTest : public AssistantTest
{
protected:
    void SetUp() override
    {
        // Show and sound are both on, so a full load runs every step.
        preset(Control::chkShowAssistant, 1);
        preset(Control::chkSoundEffect, 1);
        // What a never-dragged character reads from the profile.
        assistant.SavedLeft = -1;
        assistant.SavedTop = -1;
    }
};

} // namespace

TEST_F(LoadTest, FirstLoadRunsTheStepsInOrder)
{
    choose("Pebble");
    const std::vector<std::string> expected = concat(
        concat({ "load CharId Pebble.ACS", "left CharId -1", "top CharId -1", "sound CharId 1" }, kCommandCalls),
        { "show CharId" });
    EXPECT_EQ(agent.calls, expected);
    EXPECT_EQ(assistant.CharacterLoaded, kTrue);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoadTest, AnotherCharacterUnloadsTheFirstAndGetsTheSameCommands)
{
    choose("Pebble");
    forget();
    choose("Mocha");
    // Switching characters unloads the old one before loading the new file, and then rebuilds the
    // same command list.
    ASSERT_GE(agent.calls.size(), 2U);
    EXPECT_EQ(agent.calls[0], "unload CharId");
    EXPECT_EQ(agent.calls[1], "load CharId Mocha.ACS");
    EXPECT_EQ(agent.callsOf("commands."), kCommandCalls);
    EXPECT_EQ(agent.loaded.at("CharId"), "Mocha.ACS");
    EXPECT_EQ(agent.calls.back(), "show CharId");
}

TEST_F(LoadTest, ShownOnlyWhenTheShowOptionIsChecked)
{
    // Only 1 shows the character; 0 and the indeterminate 2 load without showing or hiding. A
    // different character each round forces a fresh load.
    for (const int value : { 0, 1, 2 }) {
        SCOPED_TRACE(value);
        preset(Control::chkShowAssistant, value);
        choose(value == 1 ? "Gizmo" : value == 0 ? "Mocha" : "Pebble");
        EXPECT_EQ(agent.callsOf("show").size(), value == 1 ? 1U : 0U);
        EXPECT_TRUE(agent.callsOf("hide").empty());
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(LoadTest, SoundOptionIsAppliedAtLoadNotBefore)
{
    for (const auto &[value, call] : std::vector<std::pair<int, std::string>> {
             { 0, "sound CharId 0" }, { 1, "sound CharId 1" }, { 2, "sound CharId 1" } }) {
        SCOPED_TRACE(value);
        AppHarness fresh;
        // The option is first set to the opposite value, so the next line is a real change, made
        // while no character exists.
        fresh.app->options.setValue(Control::chkSoundEffect, value == 0 ? 1 : 0);
        fresh.app->options.setValue(Control::chkSoundEffect, value);
        // No sound call is sent before a character exists.
        EXPECT_TRUE(fresh.fake.agent.calls.empty());
        fresh.fake.agent.loadableFiles.insert("Pebble.ACS");
        fresh.app->options.addComboItem("Pebble");
        fresh.app->options.setComboIndex(0);
        // At load the option's value is applied once, and 2 counts as on.
        EXPECT_EQ(fresh.fake.agent.callsOf("sound"), std::vector<std::string> { call });
        fresh.app->options.setValue(Control::chkSoundEffect, value == 0 ? 1 : 0);
        // After the load, changing the option sends the new value at once.
        EXPECT_EQ(fresh.fake.agent.callsOf("sound").back(), value == 0 ? "sound CharId 1" : "sound CharId 0");
    }
}

TEST_F(LoadTest, EachFailureIsReportedAndWhatWasDoneStays)
{
    struct Case
    {
        std::string failing;
        std::vector<std::string> messages;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> placed = { "load CharId Pebble.ACS", "left CharId -1", "top CharId -1" };
    // Each row makes one agent call fail and lists the messages and calls that result. A failed
    // load or command-list call stops the sequence. A failed left skips top and carries on.
    // Failures of top, sound or show are reported and the load continues.
    const std::vector<Case> cases = {
        { "load", { "Error in Loading Assistant" }, { "load CharId Pebble.ACS" } },
        { "left", { "Error in Agent Position" },
            concat(concat({ "load CharId Pebble.ACS", "left CharId -1", "sound CharId 1" }, kCommandCalls),
                { "show CharId" }) },
        { "top", { "Error in Agent Position" },
            concat(concat(placed, { "sound CharId 1" }), concat(kCommandCalls, { "show CharId" })) },
        { "sound", { "Error in Sound Effect" },
            concat(concat(placed, { "sound CharId 1" }), concat(kCommandCalls, { "show CharId" })) },
        { "commands.removeAll", { "Error in Loading Assistant" },
            concat(placed, { "sound CharId 1", "commands.removeAll CharId" }) },
        { "commands.add", { "Error in Loading Assistant" },
            concat(placed, { "sound CharId 1", "commands.removeAll CharId", "commands.add CharId Help &Help" }) },
        { "show", { "Error in Show or Hide Assistant" },
            concat(concat(placed, { "sound CharId 1" }), concat(kCommandCalls, { "show CharId" })) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        AppHarness fresh;
        fresh.app->options.setValue(Control::chkSoundEffect, 1);
        fresh.app->options.setValue(Control::chkShowAssistant, 1);
        fresh.app->options.addComboItem("Pebble");
        fresh.fake.agent.loadableFiles.insert("Pebble.ACS");
        fresh.fake.agent.failing.insert(c.failing);
        // Messages and calls left over from building the harness are cleared, so only the load is
        // compared.
        fresh.fake.dialogs.messages.clear();
        fresh.fake.agent.calls.clear();
        fresh.app->assistant.SavedLeft = -1;
        fresh.app->assistant.SavedTop = -1;
        // Selecting the combo item is what starts the load.
        fresh.app->options.setComboIndex(0);
        EXPECT_EQ(fresh.fake.dialogs.messageTexts(), c.messages);
        EXPECT_EQ(fresh.fake.agent.calls, c.calls);
    }
}

TEST_F(LoadTest, AFileThatCannotBeLoadedLeavesTheIdToTheNextLoad)
{
    choose("Pebble");
    options.addComboItem("My"); // listed from my.char.acs; My.ACS does not exist
    forget();
    options.setComboIndex(1);
    // The old character is unloaded before the new file fails, so nothing is loaded afterwards.
    EXPECT_EQ(agent.calls, (std::vector<std::string> { "unload CharId", "load CharId My.ACS" }));
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string> { "Error in Loading Assistant" });
    // CharacterLoaded stays kTrue, which is why the next load below still begins with an unload.
    EXPECT_EQ(assistant.CharacterLoaded, kTrue);
    EXPECT_TRUE(agent.loaded.empty());

    forget();
    choose("Pebble");
    EXPECT_EQ(agent.calls.front(), "unload CharId");
    EXPECT_EQ(agent.calls.back(), "show CharId");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoadTest, NeverDraggedCharacterStandsAtMinusOne)
{
    // These stale values are replaced: a never-dragged character loads at -1, -1 whatever the
    // fields held before.
    assistant.SavedLeft = 1234;
    assistant.SavedTop = 4321;
    choose("Pebble");
    EXPECT_EQ(assistant.SavedLeft, -1);
    EXPECT_EQ(assistant.SavedTop, -1);
    EXPECT_EQ(agent.callsOf("left"), std::vector<std::string> { "left CharId -1" });
    EXPECT_EQ(agent.callsOf("top"), std::vector<std::string> { "top CharId -1" });
}

TEST_F(LoadTest, DraggedCharacterIsPlacedWhereItWasLeft)
{
    choose("Pebble");
    // The drag saves 200, 150 for Pebble, and loading Mocha in between does not lose it.
    agent.dragTo(200, 150);
    choose("Mocha");
    forget();
    choose("Pebble");
    EXPECT_EQ(agent.callsOf("left"), std::vector<std::string> { "left CharId 200" });
    EXPECT_EQ(agent.callsOf("top"), std::vector<std::string> { "top CharId 150" });
}

TEST_F(LoadTest, DragStoresWhereTheCharacterStandsNow)
{
    choose("Pebble");
    forget();
    agent.dragTo(200, 150);
    // A drag asks the agent for left and then top, and writes the answers to the profile section
    // for the character.
    EXPECT_EQ(agent.calls, (std::vector<std::string> { "left? CharId", "top? CharId" }));
    EXPECT_EQ(h.fake.profileValue("AssistantPosition", "Pebble_Left"), "200");
    EXPECT_EQ(h.fake.profileValue("AssistantPosition", "Pebble_Right"), "150");
}

TEST_F(LoadTest, ReadingThePositionFillsSavedLeftThenSavedTop)
{
    choose("Pebble");
    struct Case
    {
        const char *what;
        int x;
        int y;
        std::string failing;
        std::vector<std::string> calls;
        std::int16_t left;
        std::int16_t top;
        bool reported;
    };
    // SavedLeft and SavedTop start each round at 7 and 8, so an untouched field shows. Negative
    // positions are stored as read. A failed left read is reported and top is never asked. A left
    // of 40000 does not fit the int16_t fields; it is reported the same way and leaves both fields
    // unchanged.
    const std::vector<Case> cases = {
        { "read", 200, 150, "", { "left? CharId", "top? CharId" }, 200, 150, false },
        { "negative", -40, -1, "", { "left? CharId", "top? CharId" }, -40, -1, false },
        { "left fails, top skipped", 200, 150, "left?", { "left? CharId" }, 7, 8, true },
        { "beyond 16 bits", 40000, 150, "", { "left? CharId" }, 7, 8, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        forget();
        agent.failing.clear();
        if (!c.failing.empty())
            agent.failing.insert(c.failing);
        agent.x = c.x;
        agent.y = c.y;
        assistant.SavedLeft = 7;
        assistant.SavedTop = 8;
        assistant.CharacterPosition(kFalse);
        EXPECT_EQ(agent.calls, c.calls);
        EXPECT_EQ(assistant.SavedLeft, c.left);
        EXPECT_EQ(assistant.SavedTop, c.top);
        EXPECT_EQ(dialogs.messageTexts(),
            c.reported ? std::vector<std::string> { "Error in Agent Position" } : std::vector<std::string> {});
    }
}

TEST_F(LoadTest, HidingClearsTheAnimationTableUnlessTheHideFails)
{
    choose("Pebble");
    // The fake character gives three animation names, as the count below confirms.
    assistant.FillAnimationNames(kTrue);
    assistant.NextAnimationTick = 60;
    assistant.StopAnimationTick = 13;

    // A failed hide is reported and leaves the table and the next tick untouched. The successful
    // hide after it empties the names and zeroes the count and both ticks.
    agent.failing.insert("hide");
    assistant.ShowCharacter(kFalse);
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string> { "Error in Show or Hide Assistant" });
    EXPECT_EQ(assistant.AnimationCount, 3);
    EXPECT_EQ(assistant.NextAnimationTick, 60);

    agent.failing.clear();
    assistant.ShowCharacter(kFalse);
    EXPECT_EQ(assistant.AnimationCount, 0);
    EXPECT_EQ(assistant.NextAnimationTick, 0);
    EXPECT_EQ(assistant.StopAnimationTick, 0);
    EXPECT_EQ(assistant.AnimationNames[0], "");
}

TEST_F(LoadTest, AProgramEndedWhileTheFileIsReadGoesNoFurther)
{
    // The fake agent ends the program in the middle of reading the file. Run through the context's
    // dispatch, the choice must stop after the load call and show no error.
    agent.whileLoading = [this] { app.context.markEnded(); };
    app.context.dispatch("choose", [this] { choose("Pebble"); });
    EXPECT_EQ(agent.calls, std::vector<std::string> { "load CharId Pebble.ACS" });
    EXPECT_TRUE(dialogs.messages.empty());
}
