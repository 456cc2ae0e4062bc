#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ombrel::linux_platform {

// A character built from a folder of pictures: one subfolder per animation holding its frames (PNG or SVG, in
// the natural order of their names, 100 ms each or "-<n>ms" before the extension), and optionally
// character.txt with statements of the character format.
struct BuiltCharacter
{
    // The character's name: from character.txt, else the folder's name.
    QString name;
    // The character file, when the folder held no fault.
    QByteArray content;
    // The character as the program reads that file.
    CharacterData data;
    // One line per fault, each naming the file and, for text, the line ("Greet/3.png: ...",
    // "character.txt:4: ...").
    QStringList faults;
};

// Reads the folder and writes the character file, checked by the reader the program loads characters with.
BuiltCharacter buildCharacter(const QString &folder);

// The file name a character of that name is installed as: its name with what would end or hide the display
// name (dots, slashes) left out.
QString characterFileName(const QString &name);

} // namespace ombrel::linux_platform
