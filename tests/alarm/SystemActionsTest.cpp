/*
 * Checks the menu's shutdown and reboot items against the fake dialogs, speech, system calls and
 * clock. Each kMenuCases entry pairs a menu item with the question it must ask, the sentence it
 * must speak and the system call it must make. The yes test resets the clock, recorded calls and
 * dialog answers on every pass, because the fixture is shared across the loop. A last test makes
 * the desktop launcher fail during an alarm tick.
 */
#include "AlarmFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

struct MenuCase
{
    MenuItem item;
    const char *question;
    // Built with AlarmTest::markup from a spoken and a written form; the reboot case differs
    // between the two.
    std::string sentence;
    const char *call;
};

const MenuCase kMenuCases[] = {
    { MenuItem::mnuShutdown, "Are you sure, you want to shutdown your system?",
        AlarmTest::markup("Shutting down your system now.", "Shutting down your system now."), "shutdown" },
    { MenuItem::mnuReboot, "Are you sure, you want to reboot your system?",
        AlarmTest::markup("Re booting your system now.", "Rebooting your system now."), "reboot" },
};

} // namespace

TEST_F(AlarmTest, MenuAnsweredYesSpeaksAndActsAfterFiveSeconds)
{
    for (const MenuCase &c : kMenuCases) {
        SCOPED_TRACE(c.call);
        clockAt(10, 0, 0);
        forget();
        fake.system.calls.clear();
        fake.dialogs.questions.clear();
        // A single queued answer, taken by the confirmation dialog, so the action goes ahead.
        fake.dialogs.answers = { true };
        // Read before the choice so the later difference counts only the ticks fired during the
        // pause.
        const std::int32_t ticksBefore = app.tickCount.longTimerTime;
        fake.emptyProfile();

        fake.icon.choose(c.item);

        ASSERT_EQ(fake.dialogs.questions.size(), 1u);
        EXPECT_EQ(fake.dialogs.questions[0].text, c.question);
        EXPECT_EQ(fake.dialogs.questions[0].title, "Ombrel v1.0");
        EXPECT_EQ(speeches(), std::vector<std::string> { c.sentence });
        EXPECT_EQ(fake.system.calls, std::vector<std::string> { c.call });
        // Chosen at 10:00:00 and acted on five seconds later, so the fake clock reads 10:00:05.
        EXPECT_EQ(fake.clock.nowMs(), ms(10, 0, 5));
        EXPECT_EQ(app.tickCount.longTimerTime - ticksBefore, 5) << "ticks go on during the pause";
        EXPECT_FALSE(fake.profileSaved());
    }
}

TEST_F(AlarmTest, MenuAnsweredNoDoesNothing)
{
    for (const MenuCase &c : kMenuCases) {
        SCOPED_TRACE(c.call);
        forget();
        fake.dialogs.answers = { false };

        fake.icon.choose(c.item);

        EXPECT_TRUE(speeches().empty());
        EXPECT_TRUE(fake.system.calls.empty());
        EXPECT_EQ(fake.clock.nowMs(), ms(10, 0, 0));
        EXPECT_EQ(fake.dialogs.questions.size(), 1u);
    }
}

TEST_F(AlarmTest, OpeningAnApplicationThatCannotStartEndsTheTickQuietly)
{
    // Every launch through the fake desktop fails, so the alarm's application cannot start.
    fake.desktop.fail = true;
    // The alarm second, 10:00:03, lies inside the run to 10:00:10.
    arm("10:00:03", 2);

    runTo(10, 0, 10);

    EXPECT_EQ(fake.desktop.calls, std::vector<std::string> { "text editor" });
    // The failed launch leaves toggle() at 0 and opens no message box.
    EXPECT_EQ(toggle(), 0);
    EXPECT_TRUE(fake.dialogs.messages.empty());
    // Reaching 11 shows the tick loop went on after the failure.
    EXPECT_EQ(app.tickCount.longTimerTime, 11) << "later ticks still run";
}
