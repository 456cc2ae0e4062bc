/*
 * Tests the requests that outside callers send through FakeSessionService: Say, SpeakTime,
 * ShowCharacter, HideCharacter and ShowOptions. Each ask returns a ticket, and the answer stored
 * under that ticket, such as Done, Busy, QueueFull, NotUtf8, TooLong or Empty, is checked together
 * with what the character, the window and the waits did, read from the journal. ServiceTest starts
 * the app with one loadable character and then clears the journal and empties the profile, so
 * later entries and saves come only from the step under test. Requests that arrive while a message
 * box waits or while the start is under way are held or refused, as the tests trace.
 */
#include "FakePlatform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::test;

namespace {

using Calls = std::vector<std::string>;

std::string said(const std::string &spoken, const std::string &written)
{
    // The journal line for a spoken sentence: the character id, then a map from the spoken text to
    // the balloon's written text.
    return "agent: speak CharId \\map=\"" + spoken + "\"=\"" + written + "\"\\";
}
// For sentences whose balloon shows the same words that are spoken.
std::string said(const std::string &text)
{
    return said(text, text);
}

std::string repeated(const std::string &piece, int times)
{
    // With a two-byte piece, 10001 repeats make 20002 bytes but only 10001 characters; since 10000
    // of them are taken and 10001 letters are refused, the bound counts characters, not bytes.
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// An application with one character to load, started from a profile of the defaults (character shown,
// greeting with the start-up text) or with the character hidden.
class ServiceTest : public ::testing::Test
{
public:
    // fake, app and service are references into h, and they are declared after it so that they
    // bind to an already built harness.
    AppHarness h;
    FakePlatform &fake = h.fake;
    Ombrel &app = *h.app;
    FakeSessionService &service = h.fake.service;

    void SetUp() override
    {
        // Pebble.ACS is both listed in the character folder and made loadable, so the character
        // loads at start.
        fake.files.folders[app.assistant.characterFolder()] = { "Pebble.ACS" };
        fake.agent.loadableFiles.insert("Pebble.ACS");
    }

    void writeProfile(bool shown) const
    {
        // The data folder is created first so the profile can be written, and trunc replaces any
        // earlier profile; the profile greets with the start-up text, turns the timer off and
        // takes ShowAssistant from shown.
        std::filesystem::create_directories(fake.files.dataDir);
        std::ofstream profile(fake.profilePath(), std::ios::trunc);
        profile << "[Assistant]\nSoundEffect=1\nBallonEffect=1\nSpeakTime=0\nShowAssistant=" << (shown ? 1 : 0)
                << "\nRandomAssistants=0\nAssistant=0\n[Play VCD]\nAutoPlayVCD=0\nHideAfterPlay=1\n"
                   "EjectCDAfterClose=1\nCloseAfterEjection=1\nOpenDataCD=1\n[StartUp]\nRunAtStartup=0\nTime=0\n"
                   "Data=0\nText=1\nTextToSpeak=Welcome to ombrel 1.0\n[Timer]\nOption=0\nTimerTime=00:00:00\n"
                   "ApplicatonPath=/bin/true\nEnable&Disable=0\n";
    }

    // Starts and forgets what the start did, with the profile emptied so that a save shows.
    void start(bool shown = true)
    {
        writeProfile(shown);
        app.start();
        // Forgetting after the start keeps the start's entries and its save out of what each test
        // checks.
        forget();
    }
    void forget()
    {
        fake.journal.clear();
        fake.emptyProfile();
    }

    // What the service, the character, the window and the waits were asked, in order; a wait is "wait".
    Calls calls(std::initializer_list<const char *> who = { "service: ", "agent: ", "window: ", "events: " }) const
    {
        // An entry is kept when it starts with any of the given prefixes; every events entry
        // becomes "wait", so the expected lists need not know how long a wait was.
        Calls found;
        for (const std::string &entry : fake.journal.entries) {
            for (const char *prefix : who) {
                if (entry.rfind(prefix, 0) == 0)
                    found.push_back(entry.rfind("events: ", 0) == 0 ? "wait" : entry);
            }
        }
        return found;
    }
};

TEST_F(ServiceTest, SayIsAnsweredThenSaidAsEverySentenceIsWithoutTouchingTheOption)
{
    struct Case
    {
        bool shown;
        int balloon;
        Calls expected;
    };
    const std::vector<Case> cases = {
        // Hidden: shown for the sentence, and hidden after it, after a second.
        { false, 1,
            { "service: answer 1 done", "agent: show CharId", said("Build finished"), "wait", "agent: hide CharId" } },
        { true, 1, { "service: answer 1 done", said("Build finished") } },
        { true, 0, { "service: answer 1 done", said("Build finished", "") } },
    };
    // Each case gets its own fresh harness, with the show and balloon options set after start and
    // before the journal and the profile are cleared.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.shown ? "shown" : "hidden") + ", balloon " + std::to_string(c.balloon));
        AppHarness fresh;
        fresh.fake.files.folders[fresh.app->assistant.characterFolder()] = { "Pebble.ACS" };
        fresh.fake.agent.loadableFiles.insert("Pebble.ACS");
        fresh.app->start();
        fresh.app->options.setValue(Control::chkShowAssistant, c.shown ? 1 : 0);
        fresh.app->options.setValue(Control::chkBallonEffect, c.balloon);
        fresh.fake.journal.clear();
        fresh.fake.emptyProfile();

        fresh.fake.service.ask(ServiceCall::Say, "Build finished");

        Calls found;
        for (const std::string &entry : fresh.fake.journal.entries) {
            if (entry.rfind("events: ", 0) == 0)
                found.push_back("wait");
            else if (entry.rfind("service: ", 0) == 0 || entry.rfind("agent: ", 0) == 0)
                found.push_back(entry);
        }
        // Balloon 0 still speaks but with an empty written text, and afterwards the show option is
        // unchanged and nothing was saved or reported in a box.
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(fresh.app->options.value(Control::chkShowAssistant), c.shown ? 1 : 0);
        EXPECT_FALSE(fresh.fake.profileSaved());
        EXPECT_TRUE(fresh.fake.dialogs.messages.empty());
    }
}

TEST_F(ServiceTest, RefusedTextsAreAnsweredWithTheReasonAndNothingIsDone)
{
    struct Case
    {
        const char *what;
        std::string text;
        ServiceAnswer answer;
    };
    // The long case puts the bad byte after 20000 letters, which would also be too long, yet the
    // answer is NotUtf8: the whole text is checked for UTF-8 before its length is judged.
    const std::vector<Case> cases = {
        { "a byte that starts nothing", "Build \xff finished", ServiceAnswer::NotUtf8 },
        { "a stray continuation byte", "a\x80", ServiceAnswer::NotUtf8 },
        { "a sequence cut short", "caf\xc3", ServiceAnswer::NotUtf8 },
        { "an overlong slash", "\xc0\xaf", ServiceAnswer::NotUtf8 },
        { "a surrogate", "\xed\xa0\x80", ServiceAnswer::NotUtf8 },
        { "past U+10FFFF", "\xf4\x90\x80\x80", ServiceAnswer::NotUtf8 },
        { "long and not UTF-8", std::string(20000, 'a') + "\xff", ServiceAnswer::NotUtf8 },
        { "empty", "", ServiceAnswer::Empty },
        { "white space only", " \t\r\n ", ServiceAnswer::Empty },
        { "no-break spaces only", "\xc2\xa0\xc2\xa0", ServiceAnswer::Empty },
        { "the spaces of other scripts", "\xe3\x80\x80\xe2\x80\x83\xe2\x80\xaf\xc2\x85\xe1\x9a\x80",
            ServiceAnswer::Empty },
        { "invisible joiners and a byte order mark", "\xe2\x80\x8b\xe2\x81\xa0\xef\xbb\xbf \xe2\x80\x8d",
            ServiceAnswer::Empty },
        { "10,001 letters", std::string(10001, 'a'), ServiceAnswer::TooLong },
        { "10,001 two-byte characters", repeated("\xc3\xa9", 10001), ServiceAnswer::TooLong },
    };
    // With the character hidden, a request that slipped through would add show, speak and wait
    // entries, so a single entry, the answer, shows that nothing ran.
    start(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        forget();
        const std::uint64_t ticket = service.ask(ServiceCall::Say, c.text);
        ASSERT_TRUE(service.answered(ticket));
        EXPECT_EQ(service.answers.at(ticket), c.answer);
        EXPECT_EQ(calls().size(), 1U) << "only the answer: nothing shown, said or waited for";
        EXPECT_EQ(app.options.value(Control::chkShowAssistant), 0);
        EXPECT_FALSE(fake.profileSaved());
        EXPECT_TRUE(fake.dialogs.messages.empty());
    }
}

TEST_F(ServiceTest, TextsAtTheEdgesAreTaken)
{
    // 10000 letters and 10000 two-byte characters are at the bound and are taken; padded texts are
    // said with their spaces kept, as said(text) expects.
    const std::vector<std::string> texts = { std::string(10000, 'a'), repeated("\xc3\xa9", 10000),
        "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x94\x94 ding", "  x  ", "\xc2\xa0x\xc2\xa0" };
    start();
    for (const std::string &text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        forget();
        const std::uint64_t ticket = service.ask(ServiceCall::Say, text);
        // The character is shown, so only the answer and the sentence appear, with no show, hide
        // or wait.
        EXPECT_EQ(calls(), (Calls { "service: answer " + std::to_string(ticket) + " done", said(text) }));
    }
}

TEST_F(ServiceTest, CommandsRunAsThePopupMenusItemsDo)
{
    struct Case
    {
        ServiceCall call;
        MenuItem item;
        bool shownBefore;
        // Something the menu item is known to do, so that two runs doing nothing cannot pass.
        std::string mark;
    };
    const std::vector<Case> cases = {
        { ServiceCall::SpeakTime, MenuItem::mnuSpeakTime, true, "agent: speak CharId \\map=\"Time now is " },
        { ServiceCall::ShowCharacter, MenuItem::mnuShowAssistant, false, "agent: show CharId" },
        { ServiceCall::HideCharacter, MenuItem::mnuHideAssistant, true, "agent: hide CharId" },
        { ServiceCall::ShowOptions, MenuItem::mnuOptions, false, "window: show" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mark);
        // Each case runs twice on fresh harnesses, first through the service and then through the
        // menu command, and compares the entries other than service ones, the show option and
        // whether anything was saved.
        Calls done[2];
        int shown[2] = {};
        bool saved[2] = {};
        for (int run = 0; run < 2; ++run) {
            AppHarness fresh;
            fresh.fake.files.folders[fresh.app->assistant.characterFolder()] = { "Pebble.ACS" };
            fresh.fake.agent.loadableFiles.insert("Pebble.ACS");
            fresh.app->start();
            fresh.app->options.setValue(Control::chkShowAssistant, c.shownBefore ? 1 : 0);
            fresh.fake.journal.clear();
            fresh.fake.emptyProfile();
            if (run == 0)
                fresh.fake.service.ask(c.call);
            else
                fresh.app->iconMenu.menuCommand(c.item);
            for (const std::string &entry : fresh.fake.journal.entries) {
                if (entry.rfind("service: ", 0) != 0)
                    done[run].push_back(entry);
            }
            shown[run] = fresh.app->options.value(Control::chkShowAssistant);
            saved[run] = fresh.fake.profileSaved();
            if (run == 0) {
                // The answer is the first entry, ahead of everything the command does.
                EXPECT_EQ(fresh.fake.journal.entries.at(0), "service: answer 1 done");
            }
        }
        EXPECT_EQ(done[0], done[1]);
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_EQ(saved[0], saved[1]);
        EXPECT_NE(std::find_if(done[0].begin(), done[0].end(),
                      [&](const std::string &entry) { return entry.rfind(c.mark, 0) == 0; }),
            done[0].end());
    }
}

TEST_F(ServiceTest, RequestsWhileABoxWaitsForTheUserAreRefusedAndDoNothing)
{
    struct Box
    {
        const char *what;
        // open drives the app into a message box; fake.dialogs.whileOpen runs while that box is
        // open, which is where the request is sent.
        std::function<void(ServiceTest &)> open;
    };
    const std::vector<Box> boxes = {
        // A sentence that cannot be said reports it in a box.
        { "Error in Speak",
            [](ServiceTest &t) {
                t.fake.agent.failing.insert("speak");
                t.app.assistant.Speak("Hello", "");
                t.fake.agent.failing.erase("speak");
            } },
        // Load Default asks first; the answer is No.
        { "the Load Default question", [](ServiceTest &t) { t.fake.window.click(Control::cmdLoadDefault); } },
    };
    const std::vector<ServiceCall> requests = { ServiceCall::Say, ServiceCall::SpeakTime, ServiceCall::ShowCharacter,
        ServiceCall::HideCharacter, ServiceCall::ShowOptions };
    start(false);
    for (const Box &box : boxes) {
        for (ServiceCall call : requests) {
            SCOPED_TRACE(box.what + std::string(", call ") + std::to_string(static_cast<int>(call)));
            forget();
            std::uint64_t ticket = 0;
            bool asked = false;
            std::size_t entriesBefore = 0;
            Calls duringBox;
            int shownBefore = -1;
            int shownAfter = -1;
            // The hook sends the request from inside the open box and keeps the entries it added,
            // which must be only a busy answer.
            fake.dialogs.whileOpen = [&] {
                // Once: a request carried out by mistake could open the box again.
                if (asked)
                    return;
                asked = true;
                entriesBefore = fake.journal.entries.size();
                shownBefore = app.options.value(Control::chkShowAssistant);
                ticket = service.ask(call, "Build finished");
                shownAfter = app.options.value(Control::chkShowAssistant);
                duringBox.assign(fake.journal.entries.begin() + static_cast<std::ptrdiff_t>(entriesBefore),
                    fake.journal.entries.end());
            };
            box.open(*this);
            fake.dialogs.whileOpen = nullptr;
            // A ticket of zero means whileOpen never ran, so no box was opened.
            ASSERT_NE(ticket, 0U) << "no box was opened";
            EXPECT_EQ(duringBox, (Calls { "service: answer " + std::to_string(ticket) + " busy" }));
            EXPECT_EQ(shownAfter, shownBefore);

            // Once the box is closed, the same request is taken.
            const std::uint64_t again = service.ask(call, "Build finished");
            EXPECT_EQ(service.answers.at(again), ServiceAnswer::Done);
            // The character and the window are hidden again, so the next pair starts as
            // start(false) left things, whatever the Done request changed.
            app.options.setValue(Control::chkShowAssistant, 0);
            app.main.hideWindow();
        }
    }
}

TEST_F(ServiceTest, RequestsDuringTheStartAreHeldAndCarriedOutAfterItInOrder)
{
    writeProfile(false);
    const std::int64_t t0 = fake.clock.nowMs();
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool answeredEarly = false;
    // Inside the start-up greeting's wait: the hidden character is shown for it.
    fake.events.at(t0 + 300, [&] { first = service.ask(ServiceCall::Say, "one"); });
    fake.events.at(t0 + 600, [&] {
        second = service.ask(ServiceCall::ShowCharacter);
        answeredEarly = service.answered(first) || service.answered(second);
    });
    // Both scheduled asks arrive inside the start's wait and neither is answered there; after the
    // greeting the Say is answered and said, and then the ShowCharacter is answered.
    app.start();

    ASSERT_NE(second, 0U) << "the start did not wait";
    EXPECT_FALSE(answeredEarly);
    // Only answers, speech and the tick switch are compared, so the show and hide around the
    // greeting do not count here.
    const Calls found = calls({ "service: answer", "agent: speak", "ticks: enabled" });
    EXPECT_EQ(found,
        (Calls { "ticks: enabled 1", said("Welcome to ombrel 1.0"), "service: answer 1 done", said("one"),
            "service: answer 2 done" }));
    EXPECT_EQ(app.options.value(Control::chkShowAssistant), 1);
}

TEST_F(ServiceTest, ABoxDuringTheStartRefusesTheRequestsHeldSoFar)
{
    writeProfile(false);
    const std::int64_t t0 = fake.clock.nowMs();
    std::uint64_t held = 0;
    fake.events.at(t0 + 300, [&] { held = service.ask(ServiceCall::Say, "one"); });
    // The user clicks Load Default while the greeting is said, and is asked first.
    fake.events.at(t0 + 600, [&] {
        EXPECT_FALSE(service.answered(held));
        fake.window.click(Control::cmdLoadDefault);
    });
    app.start();

    // The held Say is refused as Busy instead of being run after the start, and nothing but the
    // greeting is spoken.
    ASSERT_NE(held, 0U);
    EXPECT_EQ(service.answers.at(held), ServiceAnswer::Busy);
    EXPECT_EQ(fake.agent.callsOf("speak ").size(), 1U) << "only the greeting";
}

TEST_F(ServiceTest, SentencesBeyondTheBoundAreRefusedAsTheQueueFull)
{
    start();
    // Setting waitingSentences one below kMaxWaitingSentences leaves room for exactly one more
    // sentence, so this Say is Done.
    fake.agent.waitingSentences = kMaxWaitingSentences - 1;
    const std::uint64_t last = service.ask(ServiceCall::Say, "the last one taken");
    EXPECT_EQ(service.answers.at(last), ServiceAnswer::Done);

    fake.agent.waitingSentences = kMaxWaitingSentences;
    forget();
    const std::uint64_t say = service.ask(ServiceCall::Say, "one too many");
    const std::uint64_t time = service.ask(ServiceCall::SpeakTime);
    const std::uint64_t options = service.ask(ServiceCall::ShowOptions);
    // At the bound both Say and SpeakTime are refused with QueueFull, and no speak call is made.
    EXPECT_EQ(service.answers.at(say), ServiceAnswer::QueueFull);
    EXPECT_EQ(service.answers.at(time), ServiceAnswer::QueueFull);
    // Only what would wait to be said is bounded here.
    EXPECT_EQ(service.answers.at(options), ServiceAnswer::Done);
    EXPECT_TRUE(fake.agent.callsOf("speak ").empty());

    // Said ones make room again.
    fake.agent.waitingSentences = 0;
    const std::uint64_t again = service.ask(ServiceCall::Say, "room again");
    EXPECT_EQ(service.answers.at(again), ServiceAnswer::Done);
}

TEST_F(ServiceTest, SentencesHeldDuringTheStartCountTowardTheBound)
{
    // Inside the start-up greeting's wait: the hidden character is shown for it.
    writeProfile(false);
    const std::int64_t t0 = fake.clock.nowMs();
    std::vector<std::uint64_t> held;
    std::uint64_t refused = 0;
    std::uint64_t shown = 0;
    // kMaxWaitingSentences Says fill the bound while the start is under way; the SpeakTime after
    // them is refused at once, the only answer given during the start, and the held Says and the
    // ShowCharacter are all Done afterwards.
    fake.events.at(t0 + 300, [&] {
        for (int i = 0; i < kMaxWaitingSentences; ++i)
            held.push_back(service.ask(ServiceCall::Say, "held " + std::to_string(i)));
        refused = service.ask(ServiceCall::SpeakTime);
        shown = service.ask(ServiceCall::ShowCharacter);
        EXPECT_EQ(service.answers.size(), 1U) << "only the one too many is answered during the start";
    });
    app.start();

    ASSERT_NE(refused, 0U) << "the start did not wait";
    EXPECT_EQ(service.answers.at(refused), ServiceAnswer::QueueFull);
    EXPECT_EQ(service.answers.at(shown), ServiceAnswer::Done);
    for (const std::uint64_t ticket : held)
        EXPECT_EQ(service.answers.at(ticket), ServiceAnswer::Done);
}

TEST_F(ServiceTest, ASentenceUnderWayIsNotCutAndSentencesFollowInOrder)
{
    start(false);
    const std::int64_t t0 = fake.clock.nowMs();
    // Another caller's sentence while the first one waits for its second.
    fake.events.at(t0 + 400, [&] { service.ask(ServiceCall::Say, "two"); });
    // "one" shows the hidden character and is said; "two" arrives during the wait after it and is
    // said before the hide; "three", asked after one's handling returns, shows the character
    // again, so each sentence finishes and the rest follow in the order asked.
    service.ask(ServiceCall::Say, "one");
    service.ask(ServiceCall::Say, "three");
    EXPECT_EQ(calls({ "service: ", "agent: " }),
        (Calls { "service: answer 1 done", "agent: show CharId", said("one"), "service: answer 2 done", said("two"),
            "agent: hide CharId", "service: answer 3 done", "agent: show CharId", said("three"),
            "agent: hide CharId" }));
}

TEST_F(ServiceTest, TheStateIsPublishedAtTheStartAndWhenTheCharacterOrTheAlarmChanges)
{
    // Two loadable characters, so choosing combo index 1 changes the published name.
    fake.files.folders[app.assistant.characterFolder()] = { "Pebble.ACS", "Quill.ACS" };
    fake.agent.loadableFiles.insert("Quill.ACS");
    start();
    EXPECT_EQ(service.state, (ServiceState { "Pebble", false, "" }));

    app.options.setText(Control::txtTimer, "07:30:00");
    fake.window.clickValue(Control::chkEnableTimer, 1);
    // The armed alarm's time 07:30:00 is published as 7:30:0, without leading zeros, and unarming
    // clears the time to empty.
    EXPECT_EQ(service.state, (ServiceState { "Pebble", true, "7:30:0" }));
    fake.window.clickValue(Control::chkEnableTimer, 0);
    EXPECT_EQ(service.state, (ServiceState { "Pebble", false, "" }));
    fake.window.choose(Control::comboAssistant, 1);
    EXPECT_EQ(service.state, (ServiceState { "Quill", false, "" }));

    // A time that is refused never counts as armed, not even while the refusal is said (the hidden
    // character is shown for it, a second) and something else changes meanwhile.
    app.options.setValue(Control::chkShowAssistant, 0);
    forget();
    app.options.setText(Control::txtTimer, "25:00");
    bool armedMeanwhile = true;
    // The character is changed 500 ms into the refusal's speech, which publishes; at that moment
    // alarmArmed must still be false.
    fake.events.at(fake.clock.nowMs() + 500, [&] {
        fake.window.choose(Control::comboAssistant, 0);
        armedMeanwhile = service.state.alarmArmed;
    });
    fake.window.clickValue(Control::chkEnableTimer, 1);
    EXPECT_FALSE(armedMeanwhile);
    EXPECT_EQ(service.state, (ServiceState { "Pebble", false, "" }));
    // Across the refused arm and the change back to the first character, the journal holds a
    // single publish, written as name, armed flag and time joined by bars.
    EXPECT_EQ(fake.journal.matching("service: publish"), (std::vector<std::string> { "service: publish Pebble|0|" }))
        << "only the character's change is announced";
}

TEST_F(ServiceTest, AfterTheEndNothingIsTakenOrAnswered)
{
    start();
    fake.icon.choose(MenuItem::mnuExit);
    forget();
    // After Exit the request gets no answer at all, not even a refusal, and nothing is spoken.
    const std::uint64_t ticket = service.ask(ServiceCall::Say, "late");
    EXPECT_FALSE(service.answered(ticket));
    EXPECT_TRUE(fake.agent.callsOf("speak ").empty());
}

} // namespace
