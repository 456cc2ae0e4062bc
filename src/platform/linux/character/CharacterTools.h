#pragma once

#include <QString>

namespace ombrel::linux_platform {

// What a maker of characters runs from the command line; each returns the exit status. None of them reads or
// writes the profile.

// Builds a character from a folder and writes it to output, or when output is empty installs it in the user's
// characters folder; prints where it went. Faults go to standard error, one line each.
int makeCharacter(int argc, char **argv, const QString &folder, const QString &output);

// Prints a one-line summary of a character file or folder that the program would load, or its faults.
int checkCharacter(int argc, char **argv, const QString &path);

// Opens the character file or folder in a window of its own and plays each animation in turn.
int previewCharacter(int argc, char **argv, const QString &path);

} // namespace ombrel::linux_platform
