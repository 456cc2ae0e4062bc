// Character files made to cost: each within the size limits of the format, loaded by the real control in a
// child process that may use only so much memory and time.
#include "CharacterOnScreen.h"
#include "CharacterTestSupport.h"
#include "HostileCharacters.h"
#include "platform/Types.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"
#include "platform/linux/characterfiles/EmbeddedSvgCheck.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/FrameRenderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ombrel::linux_platform {
namespace {

using test::characterHeader;
using test::CharactersFolder;
using test::pictureOpening;

constexpr rlim_t kMemoryLimit = 320 * 1024 * 1024;
constexpr rlim_t kCpuSeconds = 60;
constexpr long kPeakLimitKib = 256 * 1024;

struct ProbeResult
{
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    long peakKib() const
    {
        const qsizetype at = output.indexOf("peak_kib ");
        return at < 0 ? -1 : output.mid(at + 9).trimmed().toLong();
    }
};

// Runs the probe on one file; the child's memory and processor time are limited, so a file that costs
// more ends it instead of this machine.
ProbeResult probe(const CharactersFolder &folder, const QString &name, int runMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        const rlimit memory { kMemoryLimit, kMemoryLimit };
        const rlimit cpu { kCpuSeconds, kCpuSeconds };
        setrlimit(RLIMIT_DATA, &memory);
        setrlimit(RLIMIT_CPU, &cpu);
    });
    child.start(QStringLiteral(OMBREL_CHARACTER_PROBE), { folder.path(), name, QString::number(runMs) });
    ProbeResult result;
    result.finished = child.waitForFinished(int(kCpuSeconds) * 2000);
    if (!result.finished) {
        child.kill();
        child.waitForFinished(10000);
    }
    result.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.output = child.readAll();
    return result;
}

// The largest character, its rest pose a loop of short frames; by default as many as an animation may hold.
QByteArray manyLargeFrames(int frames = 512)
{
    QByteArray file = characterHeader(1024) + "animation RestPose\n";
    for (int i = 0; i < frames; ++i) {
        file += "frame 10" + QByteArray(i == frames - 1 ? " next=loop" : "") + "\n" + pictureOpening(1024)
            + "<circle cx=\"512\" cy=\"512\" r=\"" + QByteArray::number(100 + i % 400) + "\" fill=\"#"
            + QByteArray::number(0x102030 + i * 97, 16).right(6).rightJustified(6, '0') + "\"/>\n</svg>\n";
    }
    return file;
}

// One picture of half a megabyte: a single dashed path of sixty thousand points.
QByteArray longDashedPath()
{
    QByteArray path = "M0 0";
    for (int i = 0; i < 30000 && path.size() < 440 * 1024; ++i)
        path += " L" + QByteArray::number(i % 1024) + " " + QByteArray::number((i * 7) % 1024);
    return characterHeader(1024) + "animation RestPose\nframe 100\n" + pictureOpening(1024) + "<path d=\"" + path
        + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"3\" stroke-dasharray=\"0.5 0.5\"/>\n</svg>\n";
}

// A picture of the largest character with as much drawing work as that size allows: shapes over most of the
// window, half of them see-through, and a thick line.
QByteArray costlyPicture(int work)
{
    constexpr int kNumbers = 100;
    QByteArray picture = pictureOpening(1024) + "<polyline points=\"";
    for (int i = 0; i < kNumbers / 2; ++i)
        picture += QByteArray::number((i * 37) % 1024) + "," + QByteArray::number((i * 91) % 1024) + " ";
    picture += "\" fill=\"none\" stroke=\"#000\" stroke-width=\"60\"/>\n";
    for (int i = 0; i < work - 2 - kNumbers / 2; ++i)
        picture += "<ellipse cx=\"512\" cy=\"512\" rx=\"" + QByteArray::number(512 - i % 256) + "\" ry=\"500\" fill=\"#"
            + QByteArray::number(0x100000 + i * 131, 16).right(6) + "\""
            + QByteArray(i % 2 ? " fill-opacity=\"0.5\"" : "") + "/>\n";
    picture += "</svg>\n";
    return characterHeader(1024) + "animation RestPose\nframe 100\n" + picture;
}

constexpr int kLargestWork = int(kMaxSvgDrawingPixels / (1024 * 1024));

TEST(HostileCharacter, ManyLargeFramesStayWithinTheMemoryLimit)
{
    CharactersFolder folder;
    folder.write(QStringLiteral("Heavy.ACS"), manyLargeFrames());
    const ProbeResult result = probe(folder, QStringLiteral("Heavy.ACS"), 4000);
    ASSERT_TRUE(result.finished) << result.output.toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_GT(result.peakKib(), 0);
    EXPECT_LT(result.peakKib(), kPeakLimitKib);
}

TEST(HostileCharacter, LongDashedPathIsRefused)
{
    CharactersFolder folder;
    folder.write(QStringLiteral("Heavy.ACS"), longDashedPath());
    const ProbeResult result = probe(folder, QStringLiteral("Heavy.ACS"), 100);
    ASSERT_TRUE(result.finished) << result.output.toStdString();
    EXPECT_EQ(result.exitCode, 2) << result.output.toStdString();
}

TEST(HostileCharacter, HeaviestAcceptedPictureLoadsWithinTheLimits)
{
    CharactersFolder folder;
    folder.write(QStringLiteral("Heavy.ACS"), costlyPicture(kLargestWork));
    const ProbeResult result = probe(folder, QStringLiteral("Heavy.ACS"), 200);
    ASSERT_TRUE(result.finished) << result.output.toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_LT(result.peakKib(), kPeakLimitKib);
}

TEST(HostileCharacter, PictureTooCostlyForTheSizeIsRefused)
{
    EXPECT_NO_THROW(CharacterFileReader::read(costlyPicture(kLargestWork)));
    EXPECT_THROW(CharacterFileReader::read(costlyPicture(kLargestWork + 1)), PlatformError);
}

// Drawn pictures beyond the budget are dropped and drawn again.
TEST(HostileCharacter, DrawnFramesStayWithinTheirBudget)
{
    const CharacterData data = CharacterFileReader::read(manyLargeFrames(12));
    CharacterWindow window(data, QStringLiteral("heavy"));
    const Animation &rest = data.animations.front();
    ASSERT_GT(qsizetype(rest.frames.size()) * 4 * 1024 * 1024, CharacterWindow::kDrawnBudgetBytes);
    for (int round = 0; round < 2; ++round) {
        for (const Frame &frame : rest.frames) {
            window.showFrame(frame);
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.currentFrame() == &frame; }, 60000));
            ASSERT_LE(window.drawnBytes(), CharacterWindow::kDrawnBudgetBytes);
        }
    }
    EXPECT_GT(window.drawnBytes(), CharacterWindow::kDrawnBudgetBytes / 2);
}

struct CostlyPicture
{
    const char *what;
    QByteArray body;
};

void PrintTo(const CostlyPicture &picture, std::ostream *out)
{
    *out << picture.what;
}

class CostlyPictureIsRefused : public ::testing::TestWithParam<CostlyPicture>
{
};

TEST_P(CostlyPictureIsRefused, WithAnError)
{
    EXPECT_THROW(checkEmbeddedSvg(pictureOpening(64) + GetParam().body + "</svg>\n"), PlatformError);
}

QByteArray manyPathNumbers()
{
    QByteArray path = "M0 0";
    for (int i = 0; i < kMaxSvgPathNumbers / 2; ++i)
        path += "L" + QByteArray::number(i % 64) + " 5";
    return "<path d=\"" + path + "\" stroke=\"#000\"/>\n";
}

QByteArray manyUses()
{
    QByteArray body
        = "<defs><g id=\"a\">" + QByteArray("<rect width=\"9\" height=\"9\"/>").repeated(100) + "</g></defs>\n";
    for (int i = 0; i < kMaxSvgElements / 100 + 1; ++i)
        body += "<use href=\"#a\"/>\n";
    return body;
}

INSTANTIATE_TEST_SUITE_P(Cases, CostlyPictureIsRefused,
    ::testing::Values(CostlyPicture { "dashed", "<path d=\"M0 0L64 64\" stroke=\"#000\" stroke-dasharray=\"1 1\"/>\n" },
        CostlyPicture { "dashedInStyle", "<path d=\"M0 0L64 64\" style=\"stroke:#000;stroke-dasharray:1\"/>\n" },
        CostlyPicture { "cssEscapeInStyle", "<rect width=\"9\" height=\"9\" style=\"fill:u\\72l(http://x/y)\"/>\n" },
        CostlyPicture { "cssEscapeInStyleSheet", "<style>rect { fill: u\\72l(http://x/y) }</style>\n" },
        CostlyPicture { "tooManyPathNumbers", manyPathNumbers() },
        CostlyPicture { "compactPathNumbers",
            "<path d=\"M" + QByteArray(".1").repeated(kMaxSvgPathNumbers + 2) + "\" stroke=\"#000\"/>\n" },
        CostlyPicture { "useOfAUse",
            "<defs><rect id=\"r\" width=\"9\" height=\"9\"/><g id=\"g\"><use href=\"#r\"/></g></defs>"
            "<use href=\"#g\"/>\n" },
        CostlyPicture { "usesDrawTooMuch", manyUses() },
        CostlyPicture { "filter", "<filter id=\"f\"><feGaussianBlur stdDeviation=\"90\"/></filter>\n" },
        CostlyPicture { "pattern", "<pattern id=\"p\" width=\"0.01\" height=\"0.01\"/>\n" },
        CostlyPicture {
            "tooMuchText", "<text x=\"1\" y=\"9\">" + QByteArray(kMaxSvgTextCharacters + 1, 'x') + "</text>\n" }),
    [](const ::testing::TestParamInfo<CostlyPicture> &testCase) { return std::string(testCase.param.what); });

} // namespace
} // namespace ombrel::linux_platform

namespace ombrel::test {

void PrintTo(const HostileCharacter &character, std::ostream *out)
{
    *out << character.what;
}

void PrintTo(const CostlyFill &fill, std::ostream *out)
{
    *out << fill.what;
}

} // namespace ombrel::test

namespace ombrel::linux_platform {
namespace {

// Shapes reaching far past the picture, and files that take long to read: each refused when loaded, in a child
// whose processor time is limited, so that a file read or drawn for minutes ends the child rather than the test.
class HostileFileIsRefused : public ::testing::TestWithParam<test::HostileCharacter>
{
};

TEST_P(HostileFileIsRefused, WhenLoaded)
{
    CharactersFolder folder;
    folder.write(QStringLiteral("Hostile.ACS"), GetParam().make());
    const ProbeResult result = probe(folder, QStringLiteral("Hostile.ACS"), 2000);
    ASSERT_TRUE(result.finished) << result.output.toStdString();
    EXPECT_EQ(result.exitCode, 2) << result.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFileIsRefused, ::testing::ValuesIn(test::refusedHostileCharacters()),
    [](const ::testing::TestParamInfo<test::HostileCharacter> &testCase) { return std::string(testCase.param.what); });

// Pictures that fill the window over and over, within every other limit: refused when loaded, naming the frame.
class CostlyFillIsRefused : public ::testing::TestWithParam<test::CostlyFill>
{
};

TEST_P(CostlyFillIsRefused, NamingTheFrame)
{
    CharactersFolder folder;
    folder.write(QStringLiteral("Costly.ACS"), GetParam().file);
    const ProbeResult result = probe(folder, QStringLiteral("Costly.ACS"), 2000);
    ASSERT_TRUE(result.finished) << result.output.toStdString();
    EXPECT_EQ(result.exitCode, 2) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains(QByteArray(GetParam().frame) + ": picture too costly to fill"))
        << result.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, CostlyFillIsRefused, ::testing::ValuesIn(test::costlyFills()),
    [](const ::testing::TestParamInfo<test::CostlyFill> &testCase) { return std::string(testCase.param.what); });

// As many whole-window gradients as the budget allows, and as many frames as a file may hold, load.
TEST(HostileCharacter, CostliestFillAndMostFramesAreAccepted)
{
    EXPECT_NO_THROW(CharacterFileReader::read(test::costliestAcceptedFill()));
    EXPECT_NO_THROW(CharacterFileReader::read(test::mostFramesAccepted()));
}

// The file is checked away from the event loop: what falls due meanwhile is handled, and what is asked of the
// character being loaded is done once it is there. Until then it stands where the one before it stood.
TEST(HostileCharacter, LoadLeavesTheEventLoopAnswering)
{
    CharactersFolder folder;
    folder.write(QStringLiteral("Small.ACS"), test::smallCharacterFile());
    folder.write(QStringLiteral("Large.ACS"), test::mostFramesAccepted());
    LinuxCharacterControl control(folder.path(), QString());
    control.load("CharId", "Small.ACS");
    control.setLeft("CharId", 40);
    control.setTop("CharId", 50);
    control.unload("CharId");
    bool handled = false;
    int leftMeanwhile = -1;
    int topMeanwhile = -1;
    QTimer::singleShot(0, [&] {
        handled = true;
        leftMeanwhile = control.left("CharId");
        topMeanwhile = control.top("CharId");
        control.setLeft("CharId", 123);
        control.play("CharId", "More1");
    });
    control.load("CharId", "Large.ACS");
    EXPECT_TRUE(handled) << "the event loop stood still while the file was checked";
    EXPECT_EQ(leftMeanwhile, 40);
    EXPECT_EQ(topMeanwhile, 50);
    EXPECT_EQ(control.left("CharId"), 123);
    // The animation asked for meanwhile is played: pictures beside the rest pose's are drawn for it. (Its frames
    // are too short for their slow pictures to be shown.)
    const CharacterWindow &window = test::characterWindow("CharId");
    const qsizetype onePicture = qsizetype(window.character().width) * window.character().height * 4;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.drawnBytes() >= 2 * onePicture; }, 120000))
        << "the animation asked for meanwhile was dropped";
    control.stop("CharId");
}

// A picture of the finest specks is outlined in a bounded number of rectangles, still covering it; a plain
// shape exactly.
TEST(HostileCharacter, SpeckledPictureHasABoundedOutline)
{
    QImage specks(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < specks.height(); ++y) {
        for (int x = 0; x < specks.width(); ++x)
            specks.setPixel(x, y, (x + y) % 2 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    }
    const QRegion outline = FrameRenderer::outlineOf(specks, QSize(1024, 1024));
    EXPECT_LE(outline.rectCount(), FrameRenderer::kMaxOutlineRects);
    EXPECT_EQ(outline.boundingRect(), QRect(0, 0, 1024, 1024));
    const QImage square = FrameRenderer::draw(pictureOpening(64)
            + "<rect x=\"8\" y=\"16\" width=\"20\" "
              "height=\"30\" fill=\"#000\"/>\n</svg>\n",
        QSize(128, 128));
    EXPECT_EQ(FrameRenderer::outlineOf(square, QSize(64, 64)), QRegion(8, 16, 20, 30));
}

// The limits on the whole file leave room for a character twice as rich as the richest shipped one.
TEST(HostileCharacter, LargestFileWithinTheLimitsIsAccepted)
{
    EXPECT_NO_THROW(CharacterFileReader::read(test::largestAcceptedFile()));
}

// The costliest picture a file may ask for keeps the drawing thread a good while; the event loop answers all along.
TEST(HostileCharacter, CostliestDrawingLeavesTheEventLoopAnswering)
{
    CharactersFolder folder;
    folder.write(QStringLiteral("Heavy.ACS"), test::heaviestAcceptedDrawing());
    LinuxCharacterControl control(folder.path(), QString());
    QElapsedTimer clock;
    qint64 lastBeat = 0;
    qint64 longestGap = 0;
    int beats = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastBeat);
        lastBeat = clock.elapsed();
        ++beats;
    });
    control.load("CharId", "Heavy.ACS");
    control.show("CharId");
    const CharacterWindow &window = test::characterWindow("CharId");
    const Frame &rest = window.character().animations.front().frames.front();
    EXPECT_EQ(window.currentFrame(), nullptr) << "the picture was drawn by the load itself";
    clock.start();
    beat.start(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.currentFrame() == &rest; }, 120000));
    const qint64 drawingMs = clock.elapsed();
    EXPECT_GE(beats, 2);
    EXPECT_LT(longestGap, drawingMs / 2) << "the event loop stood still for " << longestGap << " ms of the "
                                         << drawingMs << " ms the picture took";
}

// A FIFO where a character file should be is refused at once; were it opened, the test frees it and fails.
TEST(HostileCharacter, FifoIsRefusedWithoutWaiting)
{
    CharactersFolder folder;
    const QByteArray fifo = QFile::encodeName(folder.path() + QStringLiteral("/Pipe.ACS"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    std::atomic<bool> done = false;
    std::atomic<bool> freed = false;
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            freed = true;
            const int writer = open(fifo.constData(), O_WRONLY);
            if (writer >= 0)
                close(writer);
        }
    });
    EXPECT_THROW(CharacterFileReader::readFile(QString::fromLocal8Bit(fifo)), PlatformError);
    done = true;
    watchdog.join();
    EXPECT_FALSE(freed) << "the read waited on the FIFO";
}

} // namespace
} // namespace ombrel::linux_platform
