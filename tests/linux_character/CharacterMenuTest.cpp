/*
 * Tests CharacterMenu, which builds a menu from the commands added to it, each with a name and a
 * label, and opens it at a point. The chosen command's name reaches the callback later, from the
 * event loop. With no commands no menu opens, and each opening rebuilds the menu from the commands
 * held at that moment.
 */
#include "platform/linux/character/CharacterMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ombrel::linux_platform {
namespace {

// How long a wait for the event loop may take before the test fails.
constexpr int kDeadlineMs = 15000;

TEST(CharacterMenu, OffersTheCommandsInOrderAndTellsTheOneChosenFromTheEventLoop)
{
    std::vector<std::string> chosen;
    CharacterMenu menu([&](const std::string &name) { chosen.push_back(name); });
    menu.add("Help", "&Help");
    menu.add("Eject", "E&ject CD Tray");
    menu.open(QPoint(100, 100), false);
    ASSERT_NE(menu.menu(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.menu()->isVisible(); }, kDeadlineMs));
    const QList<QAction *> actions = menu.menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    // Labels keep the & that marks the shortcut letter.
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Help"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("E&ject CD Tray"));
    // trigger() runs the menu's handling at once, so an empty list right after it shows the
    // callback is left to a later turn of the event loop.
    actions[1]->trigger();
    EXPECT_TRUE(chosen.empty()) << "told from inside the menu's handling of the click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.empty(); }, kDeadlineMs));
    EXPECT_EQ(chosen, std::vector<std::string> { "Eject" });
}

TEST(CharacterMenu, WithoutCommandsNoMenuOpensAndAnotherOpeningTakesTheCommandsAsTheyAreThen)
{
    CharacterMenu menu([](const std::string &) {});
    menu.open(QPoint(10, 10), false);
    EXPECT_EQ(menu.menu(), nullptr);
    menu.add("Help", "&Help");
    menu.add("Options", "&Options");
    menu.open(QPoint(10, 10), true);
    ASSERT_NE(menu.menu(), nullptr);
    EXPECT_EQ(menu.menu()->actions().size(), 2);
    EXPECT_EQ(menu.menu()->minimumSize(), menu.menu()->maximumSize()) << "not of a fixed size";
    menu.menu()->close();
    menu.clear();
    menu.add("Exit", "E&xit");
    menu.open(QPoint(10, 10), false);
    ASSERT_NE(menu.menu(), nullptr);
    ASSERT_EQ(menu.menu()->actions().size(), 1);
    // The action's object name carries the command's name, "Exit", while its text carries the
    // label.
    EXPECT_EQ(menu.menu()->actions()[0]->objectName(), QStringLiteral("Exit"));
    menu.clear();
    menu.menu()->close();
    // Deletion of the closed menu is left to the event loop; it is done here so the last opening
    // finds no old menu still standing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu.open(QPoint(10, 10), false);
    EXPECT_EQ(menu.menu(), nullptr);
}

} // namespace
} // namespace ombrel::linux_platform
