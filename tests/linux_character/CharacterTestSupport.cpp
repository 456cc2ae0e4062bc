/*
 * Builds the test character in memory and a temporary characters folder. smallCharacterFile writes
 * the header and one sound, then seven animations of 30 ms frames, each frame drawn by
 * smallPicture in the animation's colour.
 */
#include "CharacterTestSupport.h"

#include <QDir>
#include <QFile>

namespace ombrel::test {

QByteArray smallPicture(const char *colour)
{
    // In the 64 by 64 view box the square starts at 8 and is 48 wide, leaving 8 on each side,
    // since 8 + 48 + 8 = 64.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" width=\"64\" height=\"64\">\n"
                      "<rect x=\"8\" y=\"8\" width=\"48\" height=\"48\" rx=\"10\" fill=\"")
        + colour + "\" stroke=\"#202020\" stroke-width=\"3\"/>\n</svg>\n";
}

QByteArray smallCharacterFile()
{
    QByteArray file = "ombrel-character 1\nname Cube\nsize 64 64\nsound beep 880 880 40 20\n";
    // The first frame asks for beep and the last frame gets the given jump. A one-frame animation
    // gets both on one line: "frame 30 sound=beep next=rest".
    const auto animation = [&](const char *name, const char *colour, int frames, const char *last) {
        file += QByteArray("animation ") + name + "\n";
        for (int i = 0; i < frames; ++i) {
            file += "frame 30";
            if (i == 0)
                file += " sound=beep";
            if (i == frames - 1)
                file += QByteArray(" ") + last;
            file += "\n" + smallPicture(colour);
        }
    };
    animation("RestPose", "#3070f0", 1, "next=rest");
    animation("Wave", "#30c050", 3, "next=rest");
    animation("Spin", "#f0a020", 2, "next=loop");
    animation("SpeakClosed", "#3070f0", 1, "next=rest");
    animation("SpeakSmall", "#4080f0", 1, "next=rest");
    animation("SpeakOpen", "#5090f0", 1, "next=rest");
    animation("SpeakRound", "#60a0f0", 1, "next=rest");
    return file;
}

CharactersFolder::CharactersFolder()
{
    // mkpath makes MSAgent/Chars and every folder above it inside the temporary directory.
    QDir().mkpath(path());
}

void CharactersFolder::write(const QString &name, const QByteArray &content) const
{
    QFile file(path() + QLatin1Char('/') + name);
    // If the open fails nothing is written and no error is raised; the test then fails when it
    // reads the file.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

} // namespace ombrel::test
