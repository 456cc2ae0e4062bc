/*
 * Tests the character file reader: the small test character read back field by field, a table of
 * malformed files that must each throw PlatformError, a file over the size limit, a picture that
 * refers only to itself, and every shipped character in the build's folder. The helpers build a
 * valid start, so each bad case differs from an accepted file in the one way its label names.
 */
#include "CharacterTestSupport.h"
#include "platform/Types.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"

#include <QDir>

#include <gtest/gtest.h>
#include <ostream>

namespace ombrel::linux_platform {
namespace {

using test::smallCharacterFile;
using test::smallPicture;

// Format line, name and a 64 by 64 size with no animation yet, so a file built on it still needs
// its rest pose.
const QByteArray kHeader = "ombrel-character 1\nname Bad\nsize 64 64\n";

// A file valid through its rest pose's single frame, with the given text after it, so a refusal
// can only come from that text.
QByteArray withRest(const QByteArray &rest)
{
    return kHeader + "animation RestPose\nframe 100\n" + smallPicture("#000") + rest;
}

// A rest pose whose only frame's picture is the given SVG, to test what the reader accepts inside
// pictures.
QByteArray withPicture(const QByteArray &svg)
{
    return kHeader + "animation RestPose\nframe 100\n" + svg;
}

// smallCharacterFile gives Wave three frames: the first asks for beep and goes on to frame 1, and
// the last has next=rest, read as Frame::kRest. Spin's last frame has next=loop, read as a jump to
// frame 0. The lookup finds "Wave" by "wave", so it ignores case.
TEST(CharacterFile, ReadsNamesSizeFramesAndJumps)
{
    const CharacterData data = CharacterFileReader::read(smallCharacterFile());
    EXPECT_EQ(data.name, QStringLiteral("Cube"));
    EXPECT_EQ(data.width, 64);
    ASSERT_EQ(data.animations.size(), 7u);
    EXPECT_EQ(data.animations[0].name, QStringLiteral("RestPose"));
    const Animation *wave = data.animation(QStringLiteral("wave"));
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->frames.size(), 3u);
    EXPECT_EQ(wave->frames[0].next, 1);
    EXPECT_EQ(wave->frames[0].sound, QStringLiteral("beep"));
    EXPECT_EQ(wave->frames[2].next, Frame::kRest);
    EXPECT_EQ(data.animation(QStringLiteral("Spin"))->frames[1].next, 0);
}

// A label, used in the test's name and its failure message, and the bytes of the file.
struct BadFile
{
    const char *what;
    QByteArray content;
};

// gtest uses this to print a parameter, so a failure shows the label rather than the file's bytes.
void PrintTo(const BadFile &file, std::ostream *out)
{
    *out << file.what;
}

class MalformedFile : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(MalformedFile, IsRefusedWithAnError)
{
    EXPECT_THROW(CharacterFileReader::read(GetParam().content), PlatformError) << GetParam().what;
}

// The document type declares entity b as ten references to a, which is ten characters, so &b;
// expands to a hundred; the test expects any such picture to be refused.
const QByteArray kLaughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                           "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
                           "<text>&b;</text>\n</svg>\n";

// "binary" passes its length because the text holds NUL bytes: 19 bytes of "ombrel-character 1\n"
// plus two NULs make 21, which a plain C string would cut at the first NUL. "jump out of range"
// asks for frame 7 of a one-frame animation, and "duplicate animation" differs from RestPose only
// in case.
INSTANTIATE_TEST_SUITE_P(Files, MalformedFile,
    ::testing::Values(BadFile { "empty", "" }, BadFile { "not ours", "hello\n" },
        BadFile { "other version", "ombrel-character 2\nname X\nsize 64 64\n" },
        BadFile { "binary", QByteArray("ombrel-character 1\n\0\0", 21) },
        BadFile { "no name", "ombrel-character 1\nsize 64 64\nanimation RestPose\nframe 100\n" + smallPicture("#000") },
        BadFile { "no size", "ombrel-character 1\nname X\nanimation RestPose\nframe 100\n" + smallPicture("#000") },
        BadFile { "huge size", "ombrel-character 1\nname X\nsize 99999 64\n" },
        BadFile { "negative size", "ombrel-character 1\nname X\nsize -5 64\n" },
        BadFile { "no rest pose", kHeader + "animation Wave\nframe 100\n" + smallPicture("#000") },
        BadFile { "unknown keyword", withRest("launch rockets\n") },
        BadFile { "frame before animation", kHeader + "frame 100\n" + smallPicture("#000") },
        BadFile { "animation without frames", withRest("animation Empty\n") },
        BadFile { "duplicate animation", withRest("animation restpose\nframe 100\n" + smallPicture("#000")) },
        BadFile { "bad animation name", withRest("animation ../../etc\nframe 100\n" + smallPicture("#000")) },
        BadFile { "zero duration", withRest("animation A\nframe 0\n" + smallPicture("#000")) },
        BadFile { "duration not a number", withRest("animation A\nframe soon\n" + smallPicture("#000")) },
        BadFile { "jump out of range", withRest("animation A\nframe 100 next=7\n" + smallPicture("#000")) },
        BadFile { "unknown sound", withRest("animation A\nframe 100 sound=boom\n" + smallPicture("#000")) },
        BadFile { "sound out of range", withRest("sound s 5 99999 100 50\n") },
        BadFile { "picture not closed",
            kHeader + "animation RestPose\nframe 100\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n" },
        BadFile { "picture not xml", withPicture("<svg><rect></svg>\n</svg>\n") },
        BadFile { "picture not svg", withPicture("<html>\n</svg>\n") },
        BadFile { "entity expansion", withPicture(kLaughs) },
        BadFile { "external file",
            withPicture("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><image "
                        "xlink:href=\"file:///etc/passwd\"/>\n</svg>\n") },
        BadFile { "network picture",
            withPicture("<svg xmlns=\"http://www.w3.org/2000/svg\"><image "
                        "href=\"http://example.invalid/x.png\"/>\n</svg>\n") },
        BadFile { "use of another file",
            withPicture("<svg xmlns=\"http://www.w3.org/2000/svg\"><use "
                        "href=\"other.svg#a\"/>\n</svg>\n") },
        BadFile { "external fill",
            withPicture("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect "
                        "fill=\"url(http://example.invalid/p#g)\"/>\n</svg>\n") },
        BadFile { "style import",
            withPicture("<svg xmlns=\"http://www.w3.org/2000/svg\"><style>@import "
                        "'x.css';</style>\n</svg>\n") },
        BadFile {
            "script", withPicture("<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script>\n</svg>\n") },
        BadFile { "deep nesting",
            withPicture("<svg xmlns=\"http://www.w3.org/2000/svg\">" + QByteArray("<g>").repeated(200)
                + QByteArray("</g>").repeated(200) + "\n</svg>\n") }),
    [](const ::testing::TestParamInfo<BadFile> &testCase) {
        // A test name may only hold letters, digits and underscores, so every other character
        // becomes an underscore: "not ours" becomes "not_ours".
        std::string name = testCase.param.what;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CharacterFile, TooLargeFileIsRefusedBeforeReading)
{
    // withRest supplies a valid start and the filler alone is kMaxFileBytes long, so the whole
    // file is over the limit by the length of that start.
    QByteArray big = withRest("# ");
    big += QByteArray(CharacterFileReader::kMaxFileBytes, 'x');
    EXPECT_THROW(CharacterFileReader::read(big), PlatformError);
}

// url(#g) points at a gradient inside the same picture, unlike the "external fill" case above, and
// must load without error.
TEST(CharacterFile, InternalReferencesAreAllowed)
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\"><defs><linearGradient "
                           "id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/></linearGradient></defs><rect "
                           "width=\"10\" height=\"10\" fill=\"url(#g)\"/>\n</svg>\n";
    EXPECT_NO_THROW(CharacterFileReader::read(withPicture(svg)));
}

// Reads every .ACS file in OMBREL_SHIPPED_DIR, at least two of them, and checks each one for the
// named animations the program plays and for idle animations.
TEST(ShippedCharacters, EachHasTheAnimationsTheProgramUses)
{
    const QDir folder(QStringLiteral(OMBREL_SHIPPED_DIR));
    const QStringList files = folder.entryList({ QStringLiteral("*.ACS") }, QDir::Files);
    ASSERT_GE(files.size(), 2);
    for (const QString &file : files) {
        const CharacterData data = CharacterFileReader::readFile(folder.filePath(file));
        EXPECT_GE(data.animations.size(), 12u) << file.toStdString();
        for (const char *name : { "RestPose", "Read", "Greet", "Wave", "Think", "Explain", "Blink", "Surprised",
                 "Congratulate", "SpeakClosed", "SpeakSmall", "SpeakOpen", "SpeakRound" })
            EXPECT_NE(data.animation(QLatin1String(name)), nullptr) << file.toStdString() << " " << name;
        // Counts animations whose names begin with "Idle", comparing case as written, and each
        // file needs at least three.
        int idle = 0;
        for (const Animation &animation : data.animations)
            idle += animation.name.startsWith(QLatin1String("Idle")) ? 1 : 0;
        EXPECT_GE(idle, 3) << file.toStdString();
    }
}

} // namespace
} // namespace ombrel::linux_platform
