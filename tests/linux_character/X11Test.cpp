/*
 * Runs on an X11 display without a compositor, once for each of two shipped characters. A
 * full-screen Backdrop widget paints a known gradient, and the fixture grabs that plain desktop
 * before the character exists. It then loads the character, places it at (560, 420), turns its
 * sounds off and shows it. Tests compare later screen grabs against that reference with
 * pixelsUnlike, drive the pointer with xdotool, and read the drags and commands that
 * RecordingEvents collected from the control.
 */
#include "CharacterOnScreen.h"
#include "CharacterTestSupport.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/SpeechBalloon.h"

#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

constexpr int kDeadlineMs = 15000;

// A plain desktop behind the characters; without a compositor, what the masks leave out shows it.
class Backdrop final : public QWidget
{
public:
    Backdrop()
    {
        setObjectName(QStringLiteral("backdrop"));
        // Covers the whole primary screen so every pixel behind a character is known.
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        // A vertical gradient, so the colour depends on the row; this is why comparisons use the
        // reference grab at the same pixel.
        gradient.setColorAt(0, QColor(58, 110, 165));
        gradient.setColorAt(1, QColor(22, 60, 105));
        painter.fillRect(rect(), gradient);
    }
};

bool xdotool(const QStringList &arguments)
{
    // QProcess::execute returns the exit code, and a negative value when xdotool cannot be started
    // or crashes, so only a clean exit counts as true.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QImage grabScreen()
{
    // Window id 0 grabs the root window, that is, the whole screen.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the area differ from the backdrop in the same rows.
int pixelsUnlike(const QImage &screen, const QRect &area, const QImage &backdrop)
{
    int count = 0;
    // The area is clamped to the image, so a rectangle partly off screen counts only its visible
    // part. QRect's right() and bottom() are inclusive, hence <=.
    for (int y = std::max(0, area.top()); y <= std::min(screen.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(screen.width() - 1, area.right()); ++x) {
            const QRgb a = screen.pixel(x, y);
            const QRgb b = backdrop.pixel(x, y);
            // A summed channel difference above 30 counts as different, which tolerates slight
            // colour rounding.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 30)
                ++count;
        }
    }
    return count;
}

void keep(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral(OMBREL_ARTEFACT_DIR));
    image.save(QStringLiteral(OMBREL_ARTEFACT_DIR "/") + name);
}

class CharacterOnScreen : public ::testing::TestWithParam<const char *>
{
protected:
    CharacterOnScreen()
    {
        // Set before load and show so no event from the character is missed.
        m_control.setEventHandler(&m_events);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_backdrop));
        // Grabbed after the backdrop is exposed and before any character exists, so it is the
        // reference for everything after.
        m_plainDesktop = grabScreen();
        m_control.load("CharId", GetParam());
        m_control.setLeft("CharId", 560);
        m_control.setTop("CharId", 420);
        m_control.setSoundEffectsOn("CharId", false);
        m_control.show("CharId");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window().isVisible(); }, kDeadlineMs));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    CharacterWindow &window() { return test::characterWindow("CharId"); }
    SpeechBalloon &balloon() { return test::speechBalloon("CharId"); }
    QRect windowArea() { return window().geometry(); }
    // For example "ORBIT.ACS" gives "orbit"; this matches the instantiation's test name and
    // prefixes the artefact files.
    QString name() const { return QString::fromLatin1(GetParam()).section(QLatin1Char('.'), 0, 0).toLower(); }

    Backdrop m_backdrop;
    QImage m_plainDesktop;
    test::CharactersFolder m_folder;
    LinuxCharacterControl m_control { m_folder.path(), QStringLiteral(OMBREL_SHIPPED_DIR) };
    test::RecordingEvents m_events;
};

TEST_P(CharacterOnScreen, ShowsTheCharacterAndItsBalloonWithTheWrittenText)
{
    const QRect area = windowArea();
    // setLeft and setTop called before show decide where the window first appears.
    EXPECT_EQ(area.topLeft(), QPoint(560, 420));
    QImage screen;
    // Drawn, and the transparent corners show the desktop rather than black.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen = grabScreen();
            // More than a quarter of the window must differ from the desktop before it counts as
            // drawn.
            return pixelsUnlike(screen, area, m_plainDesktop) > area.width() * area.height() / 4;
        },
        kDeadlineMs));
    // A 4×4 corner is expected to be transparent and so must match the desktop exactly, not show
    // black.
    EXPECT_EQ(pixelsUnlike(screen, QRect(area.topLeft(), QSize(4, 4)), m_plainDesktop), 0);
    keep(screen.copy(area.adjusted(-60, -40, 60, 30)), name() + QStringLiteral("-resting.png"));

    m_control.speak("CharId",
        R"(\map="Hello! I am here to help you."="Hello! I'm here to help you with your CDs and your alarm."\)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return this->balloon().isVisible(); }, kDeadlineMs));
    EXPECT_EQ(this->balloon().text(), QStringLiteral("Hello! I'm here to help you with your CDs and your alarm."));
    const QRect balloon = this->balloon().geometry();
    // The window is shrunk by 10 rows at the top, so the balloon may touch that strip but no other
    // part of the character.
    EXPECT_FALSE(balloon.intersects(area.adjusted(0, 10, 0, 0))) << "the balloon covers the character";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen = grabScreen();
            // The balloon is inset by 12 pixels at the sides and top and 20 at the bottom, yet its
            // differing pixels must exceed a third of the whole balloon's area.
            return pixelsUnlike(screen, balloon.adjusted(12, 12, -12, -20), m_plainDesktop)
                > balloon.width() * balloon.height() / 3;
        },
        kDeadlineMs));
    // The mouth moves while the sentence is said; the picture is kept with the mouth open.
    const Frame *open = &test::firstFrame(window(), "SpeakOpen");
    std::set<const Frame *> frames;
    QImage speaking;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            frames.insert(window().currentFrame());
            // At least three distinct frames must have been seen and the current one must be the
            // open mouth before the screen is grabbed.
            if (frames.size() < 3 || window().currentFrame() != open)
                return false;
            QCoreApplication::processEvents(); // the open mouth painted
            speaking = grabScreen();
            return true;
        },
        kDeadlineMs));
    EXPECT_GE(frames.size(), 3u);
    // If the wait timed out, a grab is still taken so the artefact exists.
    if (speaking.isNull())
        speaking = grabScreen();
    keep(speaking.copy(area.united(balloon).adjusted(-40, -30, 40, 30)), name() + QStringLiteral("-speaking.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_control.sentencesWaiting("CharId") == 0; }, kDeadlineMs));
    // The balloon must be gone once the sentence has been said.
    EXPECT_FALSE(this->balloon().isVisible());
}

TEST_P(CharacterOnScreen, BalloonStaysOnScreenNearTheEdges)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 60 pixels from the right edge and 20 above the top, so the balloon must be moved to fit
    // inside the screen.
    m_control.setLeft("CharId", screen.right() - 60);
    m_control.setTop("CharId", -20);
    m_control.speak("CharId", "Near the corner, the balloon still fits on the screen.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return balloon().isVisible(); }, kDeadlineMs));
    EXPECT_TRUE(screen.contains(balloon().geometry()));
    m_control.stop("CharId");
}

TEST_P(CharacterOnScreen, LeftDragMovesTheCharacterAndTellsTheProgram)
{
    const QPoint centre = windowArea().center();
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()) }));
    ASSERT_TRUE(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }));
    // Six steps of (20, 10) move the pointer (120, 60) in all, hence left 680 and top 480 below.
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QString::number(centre.x() + step * 20),
            QString::number(centre.y() + step * 10) }));
    }
    ASSERT_TRUE(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_events.drags.empty(); }, kDeadlineMs));
    // Exactly one drag is recorded, carrying the id, a 1 and the final position.
    EXPECT_EQ(m_events.drags.size(), 1u);
    EXPECT_EQ(m_control.left("CharId"), 560 + 120);
    EXPECT_EQ(m_control.top("CharId"), 420 + 60);
    EXPECT_EQ(m_events.drags.front(), "CharId 1 680 480");
}

TEST_P(CharacterOnScreen, RightClickOffersTheCommandsAndChoosingOneTellsTheProgram)
{
    // Cleared first so the menu holds exactly the three commands added here.
    m_control.removeAllCommands("CharId");
    m_control.addCommand("CharId", "Help", "&Help");
    m_control.addCommand("CharId", "Options", "&Options");
    m_control.addCommand("CharId", "Eject", "E&ject CD Tray");
    const QPoint centre = windowArea().center();
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
        QStringLiteral("click"), QStringLiteral("3") }));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return test::characterMenu() && test::characterMenu()->isVisible(); }, kDeadlineMs));
    QMenu *menu = test::characterMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    // The caption keeps its & marker as given to addCommand.
    EXPECT_EQ(menu->actions().at(2)->text(), QStringLiteral("E&ject CD Tray"));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The middle item's centre in screen coordinates. Waiting below until it becomes the active
    // action makes sure the click lands on it.
    const QPoint item = menu->mapToGlobal(menu->actionGeometry(menu->actions().at(1)).center());
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QString::number(item.x()), QString::number(item.y()) }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activeAction() == menu->actions().at(1); }, kDeadlineMs));
    ASSERT_TRUE(xdotool({ QStringLiteral("click"), QStringLiteral("1") }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_events.commands.empty(); }, kDeadlineMs));
    // The choice is reported by the command's name, not by its caption.
    EXPECT_EQ(m_events.commands, std::vector<std::string> { "Options" });
}

// The generator gives the instances the names pip and orbit.
INSTANTIATE_TEST_SUITE_P(Shipped, CharacterOnScreen, ::testing::Values("pip.acs", "ORBIT.ACS"),
    [](const ::testing::TestParamInfo<const char *> &testCase) {
        return QString::fromLatin1(testCase.param).section(QLatin1Char('.'), 0, 0).toLower().toStdString();
    });

} // namespace
} // namespace ombrel::linux_platform
