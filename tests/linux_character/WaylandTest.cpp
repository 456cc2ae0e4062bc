/*
 * Checks what the character control really puts on a Wayland screen. The fixture loads the shipped
 * Pip character, turns its sounds off and shows it, then waits until sway reports a visible window
 * with the character's name. swayWindow reads sway's tree as JSON and findWindow searches it for
 * that window's rectangle. grab takes a screenshot of a rectangle with grim, and near compares
 * colours with a small tolerance. Tests compare those screenshots with pictures drawn in-process
 * or with known colours, and keep saves them as artefacts.
 */
#include "CharacterOnScreen.h"
#include "CharacterTestSupport.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/SpeechBalloon.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTest>

#include <gtest/gtest.h>

// The character control as a native Wayland client of a headless sway (tests/e2e_support/with-sway.sh),
// looked at with grim; sway tells where it put the window.
namespace ombrel::linux_platform {
namespace {

constexpr int kDeadlineMs = 20000;
// The balloon's fill colour; screen pixels are matched against it through near.
const QColor kBalloonColour(255, 253, 231);

// Returns only standard output, waiting at most kDeadlineMs. A program that fails or cannot be
// started yields what it wrote so far, possibly nothing, and an empty result makes swayWindow
// report no window.
QByteArray output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kDeadlineMs);
    return process.readAllStandardOutput();
}

// Depth-first search through both tiled "nodes" and "floating_nodes"; the first visible node with
// that exact name wins. A match with zero size counts as not found and the search goes on.
QRect findWindow(const QJsonObject &node, const QString &title)
{
    if (node.value(QStringLiteral("name")).toString() == title && node.value(QStringLiteral("visible")).toBool()) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
            rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
    }
    for (const char *key : { "nodes", "floating_nodes" }) {
        for (const QJsonValue child : node.value(QLatin1String(key)).toArray()) {
            const QRect found = findWindow(child.toObject(), title);
            if (!found.isEmpty())
                return found;
        }
    }
    return QRect();
}

// Where sway shows the window of this title; empty while it shows none.
QRect swayWindow(const QString &title)
{
    // -r asks swaymsg for raw JSON rather than its formatted text.
    const QByteArray tree
        = output(QStringLiteral("swaymsg"), { QStringLiteral("-t"), QStringLiteral("get_tree"), QStringLiteral("-r") });
    return findWindow(QJsonDocument::fromJson(tree).object(), title);
}

QImage grab(const QRect &area)
{
    // grim's geometry form is "x,y WxH", for example "300,0 128x160".
    const QString geometry
        = QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    // "-t ppm -" makes grim write an uncompressed PPM to standard output, which QImage reads from
    // memory.
    const QByteArray picture = output(QStringLiteral("grim"),
        { QStringLiteral("-g"), geometry, QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-") });
    // RGB32 makes pixel() return opaque values that compare directly with the backdrop and balloon
    // colours.
    return QImage::fromData(picture, "PPM").convertToFormat(QImage::Format_RGB32);
}

void keep(const QImage &image, const QString &name)
{
    // The artefact directory is created first so save does not fail for want of it.
    QDir().mkpath(QStringLiteral(OMBREL_ARTEFACT_DIR));
    image.save(QStringLiteral(OMBREL_ARTEFACT_DIR "/") + name);
}

bool near(QRgb a, QColor b)
{
    // The summed channel difference may be at most 12; for example (255, 250, 231) against the
    // balloon colour differs by 3 and counts as near.
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) <= 12;
}

class OnSway : public ::testing::Test
{
protected:
    OnSway()
    {
        // pip.acs is not written into m_folder; it comes from the shipped characters that the
        // control installs into its empty folder.
        m_control.load("CharId", "pip.acs");
        m_control.setSoundEffectsOn("CharId", false);
        m_control.show("CharId");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window().isVisible(); }, kDeadlineMs));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
        // Exposure in Qt is not enough; the tests need sway's own idea of where the window is.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !where().isEmpty(); }, kDeadlineMs));
    }

    CharacterWindow &window() { return test::characterWindow("CharId"); }
    QRect where() { return swayWindow(window().character().name); }

    // What a fresh drawing of the picture shown now leaves see-through, in the window's coordinates.
    QImage currentPicture()
    {
        const CharacterWindow &window = this->window();
        // Premultiplied ARGB filled with transparency, so every pixel the SVG does not cover keeps
        // alpha 0 and marks where the screen must show the backdrop.
        QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QSvgRenderer renderer(window.currentFrame()->svg);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(window.pictureRect()));
        return picture;
    }

    test::CharactersFolder m_folder;
    LinuxCharacterControl m_control { m_folder.path(), QStringLiteral(OMBREL_SHIPPED_DIR) };
};

TEST_F(OnSway, EveryFrameReplacesEveryPixelOfTheWindow)
{
    // The wave raises a wing well beyond the resting outline; then the rest pose is shown again.
    m_control.play("CharId", "Wave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::showsAnimation(window(), "Wave"); }, kDeadlineMs));
    // Waiting for the rest pose after Wave means the screen has just changed from a larger picture
    // to a smaller one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().currentFrame() == &test::firstFrame(window(), "RestPose"); }, kDeadlineMs));
    const QRect area = where();
    // The screen's top-left pixel is taken as the colour of the uncovered desktop.
    const QColor backdrop = grab(QRect(0, 0, 1, 1)).pixel(0, 0);
    const QImage fresh = currentPicture();
    int leftOver = 0;
    const auto leftOverPixels = [&] {
        const QImage screen = grab(area);
        leftOver = 0;
        // Both loops stop at the smaller of the two sizes, so a screenshot that differs in size
        // from the window is never read out of range.
        for (int y = 0; y < std::min(screen.height(), fresh.height()); ++y) {
            for (int x = 0; x < std::min(screen.width(), fresh.width()); ++x) {
                // A pixel counts as left over when the fresh drawing leaves it transparent but the
                // screen does not show the backdrop there, that is, where a Wave frame still
                // shows.
                if (qAlpha(fresh.pixel(x, y)) == 0 && !near(screen.pixel(x, y), backdrop))
                    ++leftOver;
            }
        }
        return leftOver;
    };
    // The compositor may present the new frame later, so the count is retaken until it reaches 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return leftOverPixels() == 0; }, kDeadlineMs))
        << leftOver << " pixels of earlier frames stay outside the picture now shown";
    keep(grab(area), QStringLiteral("wayland-after-wave.png"));
}

TEST_F(OnSway, TheBalloonIsOnTheScreenWithTheCharacterAtItsTopEdge)
{
    // sway's criteria match the title exactly "Pip" and move the window to y = 0.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("swaymsg"), { QStringLiteral("[title=\"^Pip$\"] move position 300 0") }), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return where().top() == 0; }, kDeadlineMs));
    m_control.speak("CharId", "At the very top of the screen, every word of this sentence can still be read.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::speechBalloon("CharId").isVisible(); }, kDeadlineMs));
    const QSize balloon = test::speechBalloon("CharId").size();
    int seen = 0;
    const auto balloonPixels = [&] {
        // The whole 1024×768 area is grabbed because the balloon may be placed anywhere once the
        // character sits at the top edge.
        const QImage screen = grab(QRect(0, 0, 1024, 768));
        seen = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x)
                seen += near(screen.pixel(x, y), kBalloonColour) ? 1 : 0;
        }
        return seen;
    };
    // The balloon's fill, all but its outline and the text.
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloonPixels() > balloon.width() * balloon.height() / 2; }, kDeadlineMs))
        << seen << " pixels of a " << balloon.width() << "x" << balloon.height() << " balloon on the screen";
    keep(grab(where()), QStringLiteral("wayland-top-edge.png"));
    // Stops the sentence so it does not go on after the test.
    m_control.stop("CharId");
}

} // namespace
} // namespace ombrel::linux_platform
