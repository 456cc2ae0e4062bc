/*
 * Checks how the assistant turns text into speech on the fake agent. This covers the speak markup
 * carrying a spoken and a balloon form, and showing a hidden character for one sentence. It also
 * covers the hundred-hours wording for whole hours, parsing of time text, and the speak-time and
 * talk-it actions. The hidden-character cases depend on the fake event loop: after speaking, the
 * code waits one second of fake time before hiding, and anything scheduled inside that wait runs
 * first. Each entry from sentences() holds the spoken form, then " | ", then the balloon form.
 */
#include "AssistantFixture.h"
#include "assistant/TimePhrase.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class SpeechTest : public AssistantTest
{
};

// Keeps agent entries without their "agent: " prefix and turns every events entry into "wait",
// giving sequences such as show, speak, wait, hide.
std::vector<std::string> agentEntries(const std::vector<std::string> &entries)
{
    std::vector<std::string> found;
    for (const std::string &entry : entries) {
        if (entry.rfind("agent: ", 0) == 0 || entry.rfind("events: ", 0) == 0)
            found.push_back(entry.rfind("events: ", 0) == 0 ? "wait" : entry.substr(7));
    }
    return found;
}

} // namespace

TEST_F(SpeechTest, EmptyTextDoesNothingEvenWhenHidden)
{
    choose("Pebble");
    preset(Control::chkShowAssistant, 0);
    // Empty text returns before touching the agent or the show option, so there is no show and
    // hide wrapping even when the character is hidden.
    assistant.Speak("", "a balloon");
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(options.value(Control::chkShowAssistant), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SpeechTest, MarkupCarriesBothFormsAndTheBalloonOption)
{
    shownCharacter();
    struct Case
    {
        int balloonOption;
        std::string text;
        std::string balloon;
        std::string markup;
    };
    // The markup is \map="spoken"="balloon"\. The balloon part is the balloon argument, or the
    // text when that argument is empty, and it is blanked when the balloon option is 0. Option 2
    // acts like 1. In the last row the backslash is doubled in the spoken part and the quotes are
    // escaped in the balloon part.
    const std::vector<Case> cases = {
        { 1, "Ejecting CD Tray", "", R"(speak CharId \map="Ejecting CD Tray"="Ejecting CD Tray"\)" },
        { 0, "Ejecting CD Tray", "", R"(speak CharId \map="Ejecting CD Tray"=""\)" },
        { 2, "Ejecting CD Tray", "", R"(speak CharId \map="Ejecting CD Tray"="Ejecting CD Tray"\)" },
        { 1, "Re booting your system now.", "Rebooting your system now.",
            R"(speak CharId \map="Re booting your system now."="Rebooting your system now."\)" },
        { 0, "Re booting your system now.", "Rebooting your system now.",
            R"(speak CharId \map="Re booting your system now."=""\)" },
        // A sentence's quotes and backslashes are escaped: its own "=" and \map never end or open a map.
        { 1, R"(Set "Name"="Value" done)", "",
            R"(speak CharId \map="Set \"Name\"=\"Value\" done"="Set \"Name\"=\"Value\" done"\)" },
        { 1, R"(x\map="secret"="shown"\y)", "",
            R"(speak CharId \map="x\\map=\"secret\"=\"shown\"\\y"="x\\map=\"secret\"=\"shown\"\\y"\)" },
        { 1, R"(C:\)", R"(say "C")", R"(speak CharId \map="C:\\"="say \"C\""\)" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.markup);
        preset(Control::chkBallonEffect, c.balloonOption);
        assistant.Speak(c.text, c.balloon);
        EXPECT_EQ(agent.calls, std::vector<std::string> { c.markup });
    }
}

TEST_F(SpeechTest, HiddenCharacterIsShownForOneSentence)
{
    choose("Pebble");
    preset(Control::chkBallonEffect, 1);
    preset(Control::chkShowAssistant, 0);
    const std::int64_t before = h.fake.clock.nowMs();
    std::vector<std::string> seen;
    // Each agent step is recorded with the show option's value at that moment.
    journal.onAdd = [&](const std::string &entry) {
        for (const std::string &what : agentEntries({ entry }))
            seen.push_back(std::to_string(options.value(Control::chkShowAssistant)) + " " + what);
    };
    assistant.Speak("Hello", "");
    journal.onAdd = nullptr;
    // Shown through the option, which reads 1 for the sentence and its wait.
    EXPECT_EQ(seen,
        (std::vector<std::string> {
            "1 show CharId", R"(1 speak CharId \map="Hello"="Hello"\)", "1 wait", "0 hide CharId" }));
    // The wait moves the fake clock by exactly 1000 ms.
    EXPECT_EQ(h.fake.clock.nowMs() - before, 1000);
    EXPECT_EQ(options.value(Control::chkShowAssistant), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SpeechTest, SentenceRequestedDuringTheWaitIsQueuedBeforeTheHide)
{
    choose("Pebble");
    preset(Control::chkBallonEffect, 1);
    preset(Control::chkShowAssistant, 0);
    // This is scheduled at 500 ms, inside First's one-second wait. Second is therefore spoken
    // before the hide, with a single show and a single hide around both sentences.
    h.fake.events.at(h.fake.clock.nowMs() + 500, [this] { assistant.Speak("Second", ""); });
    assistant.Speak("First", "");
    EXPECT_EQ(agent.calls,
        (std::vector<std::string> { "show CharId", R"(speak CharId \map="First"="First"\)",
            R"(speak CharId \map="Second"="Second"\)", "hide CharId" }));
    EXPECT_EQ(options.value(Control::chkShowAssistant), 0);
}

TEST_F(SpeechTest, IndeterminateShowOptionNeitherShowsNorHides)
{
    choose("Pebble");
    preset(Control::chkShowAssistant, 2);
    assistant.Speak("Hello", "");
    ASSERT_EQ(agent.calls.size(), 1U);
    EXPECT_EQ(agent.calls[0].rfind("speak CharId", 0), 0U);
    // No wait was run, because with option 2 there is nothing to hide afterwards.
    EXPECT_EQ(h.fake.events.runUntilCalls, 0);
}

TEST_F(SpeechTest, WithoutACharacterTheFirstSentenceLeavesTheOptionShown)
{
    // With no character loaded, the show fails first and then the speak fails.
    preset(Control::chkShowAssistant, 0);
    assistant.Speak("Hello", "");
    EXPECT_EQ(
        dialogs.messageTexts(), (std::vector<std::string> { "Error in Show or Hide Assistant", "Error in Speak" }));
    for (const auto &shown : dialogs.messages)
        EXPECT_EQ(shown.title, "Ombrel v1.0");
    // The failed sentence leaves the option at 1, so the next ones report only their own failure.
    EXPECT_EQ(options.value(Control::chkShowAssistant), 1);
    for (const char *text : { "Again", "And again" }) {
        SCOPED_TRACE(text);
        forget();
        assistant.Speak(text, "");
        EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string> { "Error in Speak" });
        EXPECT_EQ(options.value(Control::chkShowAssistant), 1);
        EXPECT_EQ(agent.callsOf("show"), std::vector<std::string> {});
    }
    // Left shown, the box is what a save stores: never hidden under a checked box.
    EXPECT_EQ(options.storedValue(Control::chkShowAssistant), 1);
}

// In every row, hours below 10 are spoken with a leading letter O and written with a leading 0.
// Hours from 10 up use the number as it is, and the written form ends in 00 hours.
TEST(TimePhrase, FullHoursAreSaidAndWrittenAsTabled)
{
    const std::vector<std::tuple<int, std::string, std::string>> cases = {
        { 0, "O0hundread hours", "0000 hours" },
        { 1, "O1hundread hours", "0100 hours" },
        { 7, "O7hundread hours", "0700 hours" },
        { 9, "O9hundread hours", "0900 hours" },
        { 10, "10hundread hours", "1000 hours" },
        { 13, "13hundread hours", "1300 hours" },
        { 23, "23hundread hours", "2300 hours" },
    };
    for (const auto &[hour, spoken, written] : cases) {
        const TimePhrase phrase = fullHourPhrase(hour);
        EXPECT_EQ(phrase.spoken, spoken) << hour;
        EXPECT_EQ(phrase.written, written) << hour;
    }
}

TEST_F(SpeechTest, SpeakTimeTable)
{
    shownCharacter();
    struct Case
    {
        std::string text;
        std::string balloon;
        std::string timeText;
        Flag always;
        std::vector<std::string> said;
    };
    // With always at kFalse, only a whole hour is said and other times stay silent. With kTrue,
    // other times are said as given, so 18:5:9 stays unpadded. An empty balloon reuses the text
    // prefix. A whole hour, even written 6:0:0, becomes the hundred-hours form in both halves.
    const std::vector<Case> cases = {
        { "Time now is ", "", "09:00:00", kFalse, { "Time now is O9hundread hours | Time now is 0900 hours" } },
        { "Time now is ", "", "00:00:00", kFalse, { "Time now is O0hundread hours | Time now is 0000 hours" } },
        { "Time now is ", "", "13:00:00", kFalse, { "Time now is 13hundread hours | Time now is 1300 hours" } },
        { "Time now is ", "", "07:00:00", kTrue, { "Time now is O7hundread hours | Time now is 0700 hours" } },
        { "Time now is ", "", "15:04:07", kTrue, { "Time now is 15:04:07 | Time now is 15:04:07" } },
        { "Time now is ", "", "15:04:07", kFalse, {} },
        { "Time now is ", "Time Now is : ", "18:5:9", kTrue, { "Time now is 18:5:9 | Time Now is : 18:5:9" } },
        { "Time now is ", "Time Now is : ", "15:0:0", kTrue,
            { "Time now is 15hundread hours | Time Now is : 1500 hours" } },
        { "Timer is set. at ", "Timer is set at : ", "6:0:0", kTrue,
            { "Timer is set. at O6hundread hours | Timer is set at : 0600 hours" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timeText);
        forget();
        assistant.SpeakTime(c.text, c.balloon, c.timeText, c.always);
        EXPECT_EQ(sentences(), c.said);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(SpeechTest, UnreadableTimeSaysNothing)
{
    shownCharacter();
    // An empty string, words, hour 25 and minute 61 are each rejected with one Error in Speaking
    // Time and no agent call.
    for (const std::string text : { "", "half past nine", "25:00:00", "12:61:00" }) {
        SCOPED_TRACE(text);
        forget();
        assistant.SpeakTime("Time now is ", "", text, kTrue);
        EXPECT_TRUE(agent.calls.empty());
        EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string> { "Error in Speaking Time" });
    }
}

TEST_F(SpeechTest, SpeakTimeActionSaysTheSystemTime)
{
    shownCharacter();
    h.fake.clock.set(2026, 12, 12, 10, 0, 0);
    assistant.speakTimeAction();
    h.fake.clock.set(2026, 12, 12, 10, 4, 7);
    assistant.speakTimeAction();
    // The 10:00:00 reading takes the whole-hour form, while 10:04:07 is spoken as zero-padded
    // clock text.
    EXPECT_EQ(sentences(),
        (std::vector<std::string> {
            "Time now is 10hundread hours | Time now is 1000 hours", "Time now is 10:04:07 | Time now is 10:04:07" }));
}

TEST_F(SpeechTest, TalkItShowsReadsAndSpeaksAndStaysShown)
{
    choose("Pebble");
    preset(Control::chkBallonEffect, 1);
    preset(Control::chkShowAssistant, 0);
    options.setText(Control::txtTalkIt, "Good morning");
    // No animation names have been filled, yet the Read animation is still played by name.
    ASSERT_EQ(assistant.AnimationCount, 0);
    assistant.talkItAction();
    EXPECT_EQ(agent.calls,
        (std::vector<std::string> {
            "show CharId", "play CharId Read", R"(speak CharId \map="Good morning"="Good morning"\)" }));
    // Unlike Speak, talk-it leaves the character shown: the option stays 1 and no wait or hide
    // follows.
    EXPECT_EQ(options.value(Control::chkShowAssistant), 1);
    EXPECT_EQ(h.fake.events.runUntilCalls, 0);
}

TEST_F(SpeechTest, TalkItWithAnEmptyTextOnlyReads)
{
    shownCharacter();
    options.setText(Control::txtTalkIt, "");
    assistant.talkItAction();
    // An empty text skips the speech, but the Read animation is still played.
    EXPECT_EQ(agent.calls, std::vector<std::string> { "play CharId Read" });
}
