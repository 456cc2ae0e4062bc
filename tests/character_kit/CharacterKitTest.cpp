/*
 * Exercises the Linux character kit. It reads PNG bitmap frames from a character file, builds a
 * character from a folder of frames, and loads the result into a character window. halfPng and
 * withBitmaps build file contents in memory, and Folder writes files on disk in a temporary
 * directory. Each test passes those inputs through the reader or the builder, then checks the
 * frames drawn or shown. The last test checks the characters installed when the control is given
 * the shipped character folders.
 */
#include "linux_character/CharacterOnScreen.h"
#include "platform/Types.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/characterfiles/BitmapFrame.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"
#include "platform/linux/characterfiles/CharacterFolder.h"
#include "platform/linux/characterfiles/ShippedCharacters.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "support/WaitFor.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

// A PNG of that size: the left half in the colour, the right half clear.
QByteArray halfPng(QSize size, QColor colour)
{
    // ARGB32 keeps an alpha channel, so the unfilled half stays transparent. Width / 2 rounds down
    // for odd widths.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, which ends painting before
    // the image is saved.
    QPainter(&image).fillRect(QRect(0, 0, size.width() / 2, size.height()), colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

QByteArray withBitmaps(const QList<QByteArray> &pngs, const QByteArray &size = "64 48")
{
    QByteArray file = "ombrel-character 1\nname Kit\nsize " + size + "\nanimation RestPose\n";
    for (const QByteArray &png : pngs) {
        file += "frame 100\n<png>\n";
        const QByteArray base64 = png.toBase64();
        for (qsizetype at = 0; at < base64.size(); at += 76)
            file += base64.mid(at, 76) + '\n';
        file += "</png>\n";
    }
    return file;
}

TEST(BitmapFrames, AreReadAndDrawnWithTheirTransparency)
{
    const CharacterData data = CharacterFileReader::read(withBitmaps({ halfPng({ 64, 48 }, QColor(255, 0, 255)) }));
    const Frame &frame = data.animations.at(0).frames.at(0);
    ASSERT_FALSE(frame.png.isEmpty());
    EXPECT_TRUE(frame.svg.isEmpty());
    const QImage drawn = drawBitmap(frame.png, { 64, 48 });
    EXPECT_EQ(drawn.pixelColor(10, 24), QColor(255, 0, 255));
    // The coloured left half keeps its colour and the right half stays fully clear.
    EXPECT_EQ(drawn.pixelColor(50, 24).alpha(), 0);
    // Fitted into a size of another shape, centred: 32 x 24 in a 64 x 64 picture is 64 x 48, 8 pixels down.
    const QImage fitted = drawBitmap(halfPng({ 32, 24 }, Qt::green), { 64, 64 });
    EXPECT_EQ(fitted.pixelColor(10, 4).alpha(), 0);
    EXPECT_EQ(fitted.pixelColor(10, 12), QColor(Qt::green));
    EXPECT_EQ(fitted.pixelColor(50, 12).alpha(), 0);
}

TEST(BitmapFrames, OutsideTheirLimitsAreRefusedSayingWhy)
{
    const QByteArray good = halfPng({ 64, 48 }, Qt::red);
    QByteArray broken = good;
    // Inverting one byte in the middle leaves the start of the PNG whole but damages its data.
    broken[broken.size() / 2] = char(~broken[broken.size() / 2]);
    QByteArray unclosed = withBitmaps({ good });
    // Dropping the closing tag leaves the last bitmap open.
    unclosed.chop(QByteArray("</png>\n").size());
    QList<QByteArray> many;
    // 25 frames of 1024 x 1024 are 26,214,400 pixels, over the 25,165,824 limit, which equals 24
    // such frames.
    for (int i = 0; i < 25; ++i)
        many << halfPng({ 1024, 1024 }, Qt::blue);
    const struct
    {
        const char *what;
        QByteArray file;
        const char *reason;
    } cases[] = {
        { "not base64", withBitmaps({ good }).replace("<png>\n", "<png>\n*!\n"), "line 6: bitmap is not base64" },
        { "not a PNG", withBitmaps({ QByteArray(64, 'x') }), "line 6: not a PNG picture" },
        { "broken inside", withBitmaps({ broken }), "line 6: broken PNG picture" },
        { "too wide", withBitmaps({ halfPng({ 1025, 16 }, Qt::red) }),
            "line 6: bitmap of 1025 x 16 pixels, at most 1024 x 1024" },
        { "unclosed", unclosed, "line 6: bitmap not closed by </png>" },
        { "too many pixels in the file", withBitmaps(many), "too many bitmap pixels in the file, at most 25165824" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CharacterFileReader::read(c.file);
            ADD_FAILURE() << "accepted";
        } catch (const PlatformError &error) {
            // Only the reason has to appear somewhere in the message.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // Just within: 24 frames of the largest size.
    many.removeLast();
    many.removeLast();
    // With two frames removed, the total is within the limit and the file loads.
    EXPECT_NO_THROW(CharacterFileReader::read(withBitmaps(many)));
}

// A folder of frames made by the test.
class Folder
{
public:
    // m_dir is declared before m_path, so it exists when m_path is built from its path. The folder
    // goes away with the object.
    explicit Folder(const QString &name)
        : m_path(m_dir.path() + QLatin1Char('/') + name)
    {
        QDir().mkpath(m_path);
    }
    void write(const QString &file, const QByteArray &content) const
    {
        // Subfolders in the file name are created first.
        QDir().mkpath(QFileInfo(m_path + QLatin1Char('/') + file).path());
        QFile out(m_path + QLatin1Char('/') + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

TEST(CharacterFolders, FramesFollowTheNaturalOrderOfTheirNamesWithTheirDurations)
{
    // The non-ASCII name must carry through to the character's name and its file name.
    const Folder folder(QStringLiteral("Tête à clé"));
    folder.write(QStringLiteral("RestPose/pose à 1.png"), halfPng({ 40, 30 }, Qt::red));
    // Natural order puts 1, 2 and 10 in that order, where plain text order would put 10 before 2.
    // The "-250ms" in the name sets that frame's duration.
    folder.write(QStringLiteral("Greet/10-250ms.png"), halfPng({ 40, 30 }, Qt::green));
    folder.write(QStringLiteral("Greet/2.png"), halfPng({ 40, 30 }, Qt::blue));
    folder.write(QStringLiteral("Greet/1.svg"),
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
        "<rect width=\"40\" height=\"30\" fill=\"#ff0\"/></svg>");
    folder.write(QStringLiteral("character.txt"),
        "# a comment\nvoice pitch=70\nsound ding 880 880 50 20\nframe Greet/10-250ms.png next=loop sound=ding\n");
    const BuiltCharacter built = buildCharacter(folder.path());
    ASSERT_EQ(built.faults, QStringList());
    EXPECT_EQ(built.name, QStringLiteral("Tête à clé"));
    EXPECT_EQ(characterFileName(built.name), QStringLiteral("Tête à clé.ACS"));
    const CharacterData &data = built.data;
    EXPECT_EQ(data.name, QStringLiteral("Tête à clé"));
    EXPECT_EQ(QSize(data.width, data.height), QSize(40, 30));
    EXPECT_EQ(data.voice.pitch, 70);
    ASSERT_EQ(data.animations.size(), 2u);
    EXPECT_EQ(data.animations[0].name, kRestPose);
    const std::vector<Frame> &greet = data.animations[1].frames;
    ASSERT_EQ(greet.size(), 3u);
    EXPECT_FALSE(greet[0].svg.isEmpty());
    EXPECT_EQ(drawBitmap(greet[1].png, { 40, 30 }).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(greet[2].durationMs, 250);
    EXPECT_EQ(greet[2].next, 0);
    EXPECT_EQ(greet[2].sound, QStringLiteral("ding"));
    // A frame whose name gives no duration gets 100 ms.
    EXPECT_EQ(greet[0].durationMs, 100);
}

// What check accepts, the program loads and shows.
TEST(CharacterFolders, ACharacterThatCheckAcceptsLoadsAndShows)
{
    const Folder folder(QStringLiteral("Kit"));
    folder.write(QStringLiteral("RestPose/1.png"), halfPng({ 64, 48 }, QColor(255, 0, 255)));
    folder.write(QStringLiteral("Wave/1-3000ms.png"), halfPng({ 64, 48 }, Qt::cyan));
    const BuiltCharacter built = buildCharacter(folder.path());
    ASSERT_EQ(built.faults, QStringList());
    const QTemporaryDir home;
    const QString chars = home.path() + QStringLiteral("/Chars");
    QDir().mkpath(chars);
    QFile file(chars + QLatin1Char('/') + characterFileName(built.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The built content is written under the file name characterFileName() gives.
    file.write(built.content);
    file.close();
    LinuxCharacterControl control(chars, QString());
    control.load("kit", "kit.acs");
    control.show("kit");
    const CharacterWindow &window = test::characterWindow("kit");
    // waitFor polls until the window shows its first frame.
    ASSERT_TRUE(test::waitFor([&] { return window.currentFrame() != nullptr; }));
    EXPECT_EQ(window.currentFrame(), &window.character().animations[0].frames[0]);
    control.play("kit", "Wave");
    // Playing Wave switches to the first frame of the second animation.
    ASSERT_TRUE(test::waitFor([&] { return window.currentFrame() == &window.character().animations[1].frames[0]; }));
}

} // namespace
} // namespace ombrel::linux_platform

namespace ombrel::linux_platform {
namespace {

// Sprig is made by the build with --make-character, and comes with the other shipped characters.
TEST(ShippedCharacters, SprigIsMadeOfBitmapsAndInstalledWithTheOthers)
{
    const QTemporaryDir home;
    const QString chars = home.path() + QStringLiteral("/Chars");
    // Building the control with the shipped folders installs the characters into chars, as the
    // file list below shows.
    LinuxCharacterControl control(chars, shippedCharacterFolders());
    const QStringList installed = QDir(chars).entryList({ QStringLiteral("*.ACS") }, QDir::Files, QDir::Name);
    EXPECT_EQ(installed,
        (QStringList { QStringLiteral("Orbit.ACS"), QStringLiteral("Pip.ACS"), QStringLiteral("Sprig.ACS") }));
    control.load("sprig", "sprig.acs");
    const CharacterData &data = test::characterWindow("sprig").character();
    EXPECT_EQ(data.name, QStringLiteral("Sprig"));
    EXPECT_EQ(QSize(data.width, data.height), QSize(184, 180));
    for (const Animation &animation : data.animations) {
        for (const Frame &frame : animation.frames)
            EXPECT_FALSE(frame.png.isEmpty()) << animation.name.toStdString();
    }
    // The four mouth animations must be present.
    for (const char *mouth : { "SpeakClosed", "SpeakSmall", "SpeakOpen", "SpeakRound" })
        EXPECT_NE(data.animation(QString::fromLatin1(mouth)), nullptr) << mouth;
}

} // namespace
} // namespace ombrel::linux_platform
