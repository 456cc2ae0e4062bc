/*
 * Runs the startup greeting on a fake clock and event loop and checks when each of its steps
 * (startup text, date, time, end) speaks and how it reprograms the tick timer. run() calls
 * StartupGreeting at t = 0, then advances events 100 ms at a time for kSeconds seconds. Along the
 * way collect() turns new tick counts and journal entries into "second what" lines. expected()
 * builds the same lines from a short list of steps, so each test compares two line lists.
 * Parameterised rows cover all eight on/off combinations, and single tests change options mid-run,
 * empty the text, repeat the greeting or hide the character.
 */
#include "AssistantFixture.h"

#include <functional>
#include <optional>
#include <sstream>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// This is the length of every run, and expected() adds a tick line for each second up to and
// including this one.
constexpr int kSeconds = 18;

// One greeting run, as "second what" lines: "6 tick", "6 interval 5000", "6 enabled", "6 say Today is ...".
class GreetingTest : public AssistantTest
{
protected:
    void SetUp() override
    {
        // Speak-time and the timer option are off, so the run's ticks do nothing but drive the
        // greeting's own steps.
        preset(Control::chkSpeakTime, 0);
        preset(Control::chkEnableTimer, 0);
        shownCharacter();
    }

    void greet(bool text, bool date, bool time)
    {
        preset(Control::chkStartUpText, text ? 1 : 0);
        preset(Control::chkStartUpDate, date ? 1 : 0);
        preset(Control::chkStartUpTime, time ? 1 : 0);
    }

    // Calls the first step at t = 0 and lets the ticks run; everything the greetings and ticks did.
    std::vector<std::string> run()
    {
        // The start time and the current tick count are kept so that collect() reports seconds
        // since the start and only ticks that are new.
        m_start = h.fake.clock.nowMs();
        m_ticks = app.tickCount.longTimerTime;
        forget();
        m_seen = 0;
        app.greetings.StartupGreeting();
        collect();
        // Steps of 100 ms are small enough that each tick lands in the right whole second.
        while (h.fake.clock.nowMs() - m_start < kSeconds * 1000) {
            h.fake.events.advance(100);
            collect();
        }
        return m_lines;
    }

    // Changes an option at a time within the run.
    void atSecond(int second, std::function<void()> change)
    {
        // The change is queued on the fake event loop relative to now, so when it is set before
        // run() it fires that many seconds into the run.
        h.fake.events.at(h.fake.clock.nowMs() + second * 1000, std::move(change));
    }

private:
    void collect()
    {
        // Seconds are truncated, so an entry logged at 6.9 s is reported as second 6.
        const std::string second = std::to_string((h.fake.clock.nowMs() - m_start) / 1000);
        // The tick counter moves first; what the tick did follows in the journal.
        for (; m_ticks < app.tickCount.longTimerTime; ++m_ticks)
            m_lines.push_back(second + " tick");
        for (; m_seen < journal.entries.size(); ++m_seen) {
            const std::string &entry = journal.entries[m_seen];
            // substr(7) drops the "ticks: " prefix and keeps "interval 5000".
            if (entry.rfind("ticks: interval ", 0) == 0)
                m_lines.push_back(second + " " + entry.substr(7));
            else if (entry == "ticks: enabled 1")
                m_lines.push_back(second + " enabled");
            else if (entry == "ticks: enabled 0")
                m_lines.push_back(second + " disabled");
            else if (entry.rfind("agent: speak ", 0) == 0)
                m_lines.push_back(second + " say " + sentence(entry).substr(0, sentence(entry).find(" | ")));
        }
    }

    // Fake-clock time at the start of the current run.
    std::int64_t m_start = 0;
    // Index of the first journal entry that collect() has not yet turned into a line.
    std::size_t m_seen = 0;
    // Last tick count already reported, compared against longTimerTime to emit one "tick" per
    // advance.
    std::int32_t m_ticks = 0;
    std::vector<std::string> m_lines;
};

std::string twoDigits(int n)
{
    // Pads to two digits, so 7 becomes 07 and 11 stays 11.
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The lines a list of steps ("text 0", "date 6", "time 11", "end 16") and normal ticks from a second produce.
std::vector<std::string> expected(
    const std::vector<std::string> &steps, int normalFrom, const std::string &startupText = "Welcome to ombrel 1.0")
{
    // The text step sets 6000 ms and the date step sets 5000 ms. The time step keeps whatever
    // interval came before it, and the end step restores 1000 ms. For text 0, date 6, time 11, end
    // 16: the date comes at 0 + 6 s, the time at 6 + 5 s, and the end at 11 + 5 s because the time
    // step left 5000 in place.
    std::vector<std::string> lines;
    for (const std::string &step : steps) {
        std::istringstream in(step);
        std::string kind;
        int second = 0;
        in >> kind >> second;
        const std::string at = std::to_string(second) + " ";
        // A step at second 0 comes from the direct call rather than from a tick, so it gets no
        // tick line.
        if (second > 0)
            lines.push_back(at + "tick");
        if (kind == "text") {
            lines.push_back(at + "interval 6000");
            lines.push_back(at + "enabled");
            // An empty startup text still sets its interval and enables the timer, but says
            // nothing.
            if (!startupText.empty())
                lines.push_back(at + "say " + startupText);
        } else if (kind == "date") {
            lines.push_back(at + "interval 5000");
            lines.push_back(at + "enabled");
            lines.push_back(at + "say Today is 12 December 2026");
        } else if (kind == "time") {
            lines.push_back(at + "enabled");
            // The time step reads the fake clock, expected at 10:00 plus the step's second, so
            // time 11 says 10:00:11.
            lines.push_back(at + "say Time now is 10:00:" + twoDigits(second));
        } else {
            // Any other kind is the end step, which puts the timer back to 1000 ms.
            lines.push_back(at + "interval 1000");
            lines.push_back(at + "enabled");
        }
    }
    // From normalFrom on, every second through kSeconds has a plain tick.
    for (int second = normalFrom; second <= kSeconds; ++second)
        lines.push_back(std::to_string(second) + " tick");
    return lines;
}

} // namespace

// One parameter row: which greetings are on, the steps they should produce, and the first second
// of plain ticks.
struct Combination
{
    bool text;
    bool date;
    bool time;
    std::vector<std::string> steps;
    int normalFrom;
};

class GreetingCombinations : public GreetingTest, public ::testing::WithParamInterface<Combination>
{
};

// gtest uses PrintTo to show a failing row as its enabled greetings instead of raw bytes.
void PrintTo(const Combination &c, std::ostream *out)
{
    *out << (c.text ? "text " : "") << (c.date ? "date " : "") << (c.time ? "time" : "");
}

TEST_P(GreetingCombinations, StepsComeAtTheirIntervals)
{
    const Combination &c = GetParam();
    greet(c.text, c.date, c.time);
    EXPECT_EQ(run(), expected(c.steps, c.normalFrom));
    EXPECT_EQ(app.greetings.TextGreeted, c.text);
    EXPECT_EQ(app.greetings.DateGreeted, c.date);
    EXPECT_EQ(app.greetings.TimeGreeted, c.time);
    // Whatever the combination, the timer ends at 1000 ms.
    EXPECT_EQ(h.fake.ticks.interval(), 1000);
    EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Greetings, GreetingCombinations,
    ::testing::Values(Combination { true, true, true, { "text 0", "date 6", "time 11", "end 16" }, 17 },
        Combination { true, true, false, { "text 0", "date 6", "end 11" }, 12 },
        Combination { true, false, true, { "text 0", "time 6", "end 12" }, 13 },
        Combination { true, false, false, { "text 0", "end 6" }, 7 },
        Combination { false, true, true, { "date 0", "time 5", "end 10" }, 11 },
        Combination { false, true, false, { "date 0", "end 5" }, 6 },
        Combination { false, false, true, { "time 0" }, 1 }, Combination { false, false, false, { "end 0" }, 1 }),
    [](const ::testing::TestParamInfo<Combination> &testCase) {
        // Test names join the enabled greetings, such as TextTime, and the all-off row is called
        // Nothing because gtest rejects an empty name.
        const Combination &c = testCase.param;
        const std::string name = std::string(c.text ? "Text" : "") + (c.date ? "Date" : "") + (c.time ? "Time" : "");
        return name.empty() ? std::string("Nothing") : name;
    });

TEST_F(GreetingTest, EmptyStartupTextSaysNothingButKeepsItsInterval)
{
    greet(true, false, false);
    options.setText(Control::txtStartup, "");
    EXPECT_EQ(run(), expected({ "text 0", "end 6" }, 7, ""));
    EXPECT_TRUE(app.greetings.TextGreeted);
}

TEST_F(GreetingTest, EachStepReadsTheOptionsWhenItRuns)
{
    greet(false, true, true);
    // Text is off at the start and switched on at 2 s. The date step at 0 sets 5000 ms, so the
    // tick at 5 runs the text step, which now sees it checked and sets 6000 ms. The time then
    // comes at 11 and the end at 17.
    atSecond(2, [this] { options.setValue(Control::chkStartUpText, 1); });
    EXPECT_EQ(run(), expected({ "date 0", "text 5", "time 11", "end 17" }, 18));
}

TEST_F(GreetingTest, UncheckingTheTimeBeforeItsStepSkipsIt)
{
    greet(true, false, true);
    // It is unchecked at 3 s, before the tick at 6, so that tick runs the end step instead of the
    // time.
    atSecond(3, [this] { options.setValue(Control::chkStartUpTime, 0); });
    EXPECT_EQ(run(), expected({ "text 0", "end 6" }, 7));
    EXPECT_FALSE(app.greetings.TimeGreeted);
}

TEST_F(GreetingTest, NoStepRunsTwice)
{
    greet(true, true, true);
    run();
    forget();
    app.greetings.StartupGreeting();
    // A second call finds every step done and goes straight to the end step: interval 1000, timer
    // enabled, and no speech.
    EXPECT_EQ(h.fake.ticks.calls, (std::vector<std::string> { "interval 1000", "enabled 1" }));
    EXPECT_TRUE(agent.calls.empty());
}

TEST_F(GreetingTest, HiddenCharacterIsShownForEachGreeting)
{
    preset(Control::chkShowAssistant, 0);
    greet(true, true, false);
    const std::vector<std::string> lines = run();
    // Each of the two greetings gets its own show and hide, and the option ends unchecked as it
    // started.
    EXPECT_EQ(agent.callsOf("show").size(), 2U);
    EXPECT_EQ(agent.callsOf("hide").size(), 2U);
    EXPECT_EQ(options.value(Control::chkShowAssistant), 0);
    // The one-second wait of each sentence does not move the greeting ticks: the date comes at 6 s
    // (its wait ends at 7 s), and the end step still at 11 s.
    const std::vector<std::string> later = expected({ "end 11" }, 12);
    ASSERT_GE(lines.size(), later.size());
    // Only the tail is compared: whatever the hidden-character wrapping adds earlier, the end step
    // must still come at 11 s.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(later.size()), lines.end()), later);
}
