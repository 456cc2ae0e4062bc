// One box at a time, whatever kind is open; a tick's holding holds only the tick's own boxes.
#include "FakePlatform.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

constexpr const char *kFailure = "Help cannot be shown: no web browser could open it.";

// Past the greetings, ticking every second; records how deeply boxes of any kind nest.
class Boxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.ticks.setInterval(1000);
        fake.ticks.setEnabled(true);
        app.tickCount.longTimerTime = 1;
        fake.desktop.fail = true;
        fake.dialogs.whileOpen = [this] {
            deepest = std::max(deepest, ++open);
            if (whileFirstOpen)
                std::exchange(whileFirstOpen, nullptr)();
            --open;
        };
        fake.journal.onAdd = [this](const std::string &entry) {
            if (entry.rfind("dialogs: message", 0) == 0)
                messageAtMs.push_back(fake.clock.nowMs());
        };
    }
    void TearDown() override { fake.journal.onAdd = nullptr; }

    // A click elsewhere whose failure is reported, as an event of its own.
    void failingClick() { fake.window.click(Control::cmdHelp); }

    AppHarness harness;
    FakePlatform &fake = harness.fake;
    Ombrel &app = *harness.app;
    int open = 0;
    int deepest = 0;
    // Runs inside the first box to open, while it waits for the user.
    std::function<void()> whileFirstOpen;
    std::vector<std::int64_t> messageAtMs;
};

} // namespace

// A failure reported while a question or the file dialog waits for the user opens only after it closes.
TEST_F(Boxes, AFailureWaitsForAnyOpenBoxToClose)
{
    struct Case
    {
        const char *name;
        std::function<void(Ombrel &)> open;
        const char *box;
    };
    const std::vector<Case> cases = {
        { "shutdown question", [](Ombrel &a) { a.alarm.menuShutdown(); },
            "dialogs: ask Ombrel v1.0: Are you sure, you want to shutdown your system?" },
        { "reboot question", [](Ombrel &a) { a.alarm.menuReboot(); },
            "dialogs: ask Ombrel v1.0: Are you sure, you want to reboot your system?" },
        { "load default question", [](Ombrel &a) { a.settings.loadDefaultButton(); },
            "dialogs: ask Alert Message: Do u want load default settings?" },
        { "file dialog", [](Ombrel &a) { a.alarm.browse(); }, "dialogs: open file" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.journal.clear();
        deepest = 0;
        whileFirstOpen = [this] {
            failingClick();
            fake.events.advance(3000);
        };

        app.dispatch("click", [&] { c.open(app); });
        fake.events.advance(1000);

        EXPECT_EQ(deepest, 1) << "a box opened inside another";
        EXPECT_EQ(fake.journal.matching("dialogs: "),
            (std::vector<std::string> { c.box, std::string("dialogs: message Ombrel v1.0: ") + kFailure }));
    }
}

// A click handled inside the wait of a tick's duty (a Video CD announced, three seconds) is no part of the
// tick: its failure box opens at once, not when the tick's duties are done.
TEST_F(Boxes, AClickInsideATicksWaitIsNotHeldByTheTick)
{
    fake.agent.loaded[modAssistant::kCharId] = "Pebble.ACS";
    app.options.setValue(Control::chkShowAssistant, 1);
    app.options.setValue(Control::chkAutoPlayVCD, 0);
    fake.drive.disc = FakeDrive::Disc::Video;
    // The first tick comes a second from now and announces the disc.
    const std::int64_t clickMs = fake.clock.nowMs() + 2500;
    fake.events.at(clickMs, [this] { failingClick(); });

    fake.events.advance(5000);

    ASSERT_EQ(fake.dialogs.messageTexts(), std::vector<std::string> { kFailure });
    EXPECT_EQ(messageAtMs, std::vector<std::int64_t> { clickMs });
}
