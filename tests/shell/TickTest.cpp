#include "FakePlatform.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// The duties a stretch of the journal shows at work, told apart by what each asked of the platform;
// repeats in a row count once.
std::vector<std::string> duties(const Journal &journal)
{
    std::vector<std::string> found;
    for (const std::string &entry : journal.entries) {
        std::string duty;
        if (entry.rfind("drive: ", 0) == 0)
            duty = "PollCD";
        else if (entry.rfind("ticks: interval", 0) == 0)
            duty = "StartupGreeting";
        else if (entry.find("Time now is") != std::string::npos)
            duty = "SpeakTime";
        else if (entry.find("One minute before") != std::string::npos)
            duty = "CheckAlarm";
        else if (entry.rfind("agent: stopAnimation", 0) == 0 || entry == "agent: play CharId RestPose")
            duty = "stopIdleAnimation";
        else if (entry.rfind("agent: play", 0) == 0)
            duty = "AnimateRandomly";
        else
            continue;
        if (found.empty() || found.back() != duty)
            found.push_back(duty);
    }
    return found;
}

} // namespace

TEST(Tick, RunsItsDutiesInOrderAndShowsTheClock)
{
    AppHarness h;
    OptionsState &options = h.app->options;
    h.fake.agent.loaded["CharId"] = "Pebble.ACS";
    // On the hour, a minute before the alarm: each duty has something to say.
    options.setText(Control::txtTimer, "9:01:00");
    for (Control box : { Control::chkSpeakTime, Control::chkEnableTimer, Control::chkShowAssistant })
        options.setValue(box, 1);
    h.fake.ticks.setInterval(1000);
    h.fake.clock.set(2026, 12, 12, 9, 0, 0, 100);
    h.fake.journal.clear();

    h.app->main.onTick();

    EXPECT_EQ(h.app->tickCount.longTimerTime, 1);
    EXPECT_EQ(duties(h.fake.journal), (std::vector<std::string> { "PollCD", "SpeakTime", "CheckAlarm" }));
    EXPECT_EQ(h.fake.window.at(Control::lblTime).text, "9:0:0");
}

TEST(Tick, ReadsTheIntervalTwiceSoTheLastGreetingDoesNotAlsoPollTheDrive)
{
    AppHarness h;
    h.fake.ticks.setInterval(6000);
    h.fake.journal.clear();
    h.app->main.onTick();
    // The greeting step found nothing to say and set the interval to 1000 in this very tick.
    EXPECT_EQ(duties(h.fake.journal), std::vector<std::string> { "StartupGreeting" });
    EXPECT_EQ(h.fake.ticks.interval(), 1000);
    h.fake.journal.clear();
    h.app->main.onTick();
    EXPECT_EQ(duties(h.fake.journal), std::vector<std::string> { "PollCD" });
}

TEST(Tick, SkipsUncheckedDutiesButStillShowsTheClock)
{
    AppHarness h;
    h.fake.agent.loaded["CharId"] = "Pebble.ACS";
    h.fake.ticks.setInterval(1000);
    // On the hour, a minute before the alarm: a duty that ran would speak.
    h.app->options.setText(Control::txtTimer, "10:01:00");
    for (int value : { 0, 2 }) {
        h.app->options.setValue(Control::chkSpeakTime, value);
        h.app->options.setValue(Control::chkEnableTimer, value);
        h.app->options.setValue(Control::chkShowAssistant, value);
        h.fake.journal.clear();
        h.app->main.onTick();
        EXPECT_EQ(duties(h.fake.journal), std::vector<std::string> { "PollCD" });
        EXPECT_TRUE(h.fake.journal.matching("agent: speak").empty());
        EXPECT_EQ(h.app->assistant.NextAnimationTick, 0) << "marks stay while the character is not checked";
    }
    EXPECT_EQ(h.fake.window.at(Control::lblTime).text, clockText(h.fake.clock.localNow()));
}

TEST(Tick, IdleAnimationComesEveryFiftyTicksAndRestsThreeTicksLater)
{
    AppHarness h;
    h.fake.ticks.setInterval(1000);
    h.fake.ticks.setEnabled(true);
    h.fake.events.advance(9000);
    ASSERT_EQ(h.app->tickCount.longTimerTime, 9);
    h.app->options.setValue(Control::chkShowAssistant, 1);
    h.fake.journal.clear();

    std::vector<std::pair<int, std::string>> seen;
    for (int tick = 10; tick <= 110; ++tick) {
        h.fake.events.advance(1000);
        for (const std::string &duty : duties(h.fake.journal))
            seen.emplace_back(h.app->tickCount.longTimerTime, duty);
        h.fake.journal.clear();
    }
    std::vector<std::pair<int, std::string>> animation;
    for (const auto &entry : seen) {
        if (entry.second == "AnimateRandomly" || entry.second == "stopIdleAnimation")
            animation.push_back(entry);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        { 13, "stopIdleAnimation" },
        { 60, "AnimateRandomly" },
        { 63, "stopIdleAnimation" },
        { 110, "AnimateRandomly" },
    };
    EXPECT_EQ(animation, expected);
}

TEST(Tick, HidingClearsTheMarksAndAPassedMarkIsNeverMetLater)
{
    AppHarness h;
    h.fake.agent.loaded["CharId"] = "Pebble.ACS";
    h.fake.ticks.setInterval(1000);
    h.fake.ticks.setEnabled(true);
    h.app->options.setValue(Control::chkShowAssistant, 1);
    h.fake.events.advance(5000); // first seen at tick 1: next 51, stop 4
    EXPECT_EQ(h.app->assistant.NextAnimationTick, 51);
    h.app->options.setValue(Control::chkShowAssistant, 0);
    EXPECT_EQ(h.app->assistant.NextAnimationTick, 0);
    EXPECT_EQ(h.app->assistant.StopAnimationTick, 0);
    h.fake.events.advance(3000);
    h.app->options.setValue(Control::chkShowAssistant, 1);
    h.fake.events.advance(1000); // tick 9 finds it shown again
    EXPECT_EQ(h.app->assistant.NextAnimationTick, 59);
    EXPECT_EQ(h.app->assistant.StopAnimationTick, 12);

    // Unchecked (2) while its marks pass: they are compared for equality only, so they are skipped for good.
    h.app->options.setValue(Control::chkShowAssistant, 2);
    h.fake.events.advance(60000);
    h.app->options.setValue(Control::chkShowAssistant, 1);
    h.fake.journal.clear();
    h.fake.events.advance(200000);
    EXPECT_TRUE(h.fake.journal.matching("agent: play").empty());
    EXPECT_TRUE(h.fake.journal.matching("agent: stop").empty());
}

namespace {

// A locale that can read no time, so the hourly duty reports a failure on every tick.
class UnreadableTimes final : public LocaleFormat
{
public:
    std::string timeText(const LocalDateTime &) const override { return "?"; }
    std::string longDateText(const LocalDateTime &) const override { return "?"; }
    std::optional<TimeOfDay> parseTime(const std::string &) const override { return std::nullopt; }
};

} // namespace

// A Video CD announced with auto-play off waits three seconds; the disc comes and goes every second, so every
// other tick announces it again, nested in the wait of the one before.
TEST(Tick, TicksNestInsideAWaitingTickButOnlyThreeDeep)
{
    AppHarness h;
    FakePlatform &fake = h.fake;
    h.app->options.setValue(Control::chkAutoPlayVCD, 0);
    fake.drive.disc = FakeDrive::Disc::Video;
    const std::int64_t startMs = fake.clock.nowMs();
    for (int toggle = 0; toggle < 6; ++toggle) {
        fake.events.at(startMs + 1500 + toggle * 1000, [&fake] {
            fake.drive.disc
                = fake.drive.disc == FakeDrive::Disc::Video ? FakeDrive::Disc::None : FakeDrive::Disc::Video;
        });
    }
    fake.ticks.setInterval(1000);
    fake.ticks.setEnabled(true);

    fake.events.advance(1000);

    // One outer loop plus three nested waits; the ticks that would have gone deeper were dropped.
    EXPECT_EQ(fake.events.deepestNesting, 4);
    EXPECT_LT(h.app->tickCount.longTimerTime, (fake.clock.nowMs() - startMs) / 1000);
    // Every tick counted, dropped ones excepted, and the program carries on normally afterwards.
    const int before = h.app->tickCount.longTimerTime;
    fake.events.advance(3000);
    EXPECT_EQ(h.app->tickCount.longTimerTime, before + 3);
}

// Every tick reports a failure, and the first box is left open for five seconds: the boxes come one after
// another, never inside each other, so no tick is dropped; a message already waiting waits once.
TEST(Tick, UnansweredBoxesWaitTheirTurnAndTheTicksGoOn)
{
    FakePlatform fake;
    UnreadableTimes locale;
    Platform platform = fake.platform;
    Platform withLocale { platform.clock, platform.events, platform.ticks, platform.agent, platform.icon,
        platform.window, platform.about, platform.dialogs, platform.desktop, platform.files, platform.disk,
        platform.drive, platform.processes, platform.system, platform.autostart, locale, platform.log };
    Ombrel app(withLocale);
    const std::int64_t startMs = fake.clock.nowMs();
    app.options.setValue(Control::chkSpeakTime, 1);
    fake.ticks.setInterval(1000);
    fake.ticks.setEnabled(true);
    int open = 0;
    int mostOpen = 0;
    bool first = true;
    // The first box is answered five seconds late, the others at once.
    fake.dialogs.whileOpen = [&] {
        mostOpen = std::max(mostOpen, ++open);
        if (first) {
            first = false;
            fake.events.advance(5000);
        }
        --open;
    };

    fake.events.advance(1000);

    EXPECT_EQ(mostOpen, 1);
    // The first box, and one for the failures reported while it was open.
    EXPECT_EQ(
        fake.dialogs.messageTexts(), (std::vector<std::string> { "Error in Speaking Time", "Error in Speaking Time" }));
    EXPECT_EQ(app.tickCount.longTimerTime, (fake.clock.nowMs() - startMs) / 1000);
    fake.dialogs.whileOpen = nullptr;
    const int before = app.tickCount.longTimerTime;
    fake.events.advance(3000);
    EXPECT_EQ(app.tickCount.longTimerTime, before + 3);
}
