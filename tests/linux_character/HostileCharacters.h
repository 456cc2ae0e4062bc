#pragma once

#include <QByteArray>

#include <vector>

namespace ombrel::test {

// Character files made to cost, each within the limits on counts and sizes that the format had before
// drawing was measured by how far shapes reach: made here, never kept. Shared by the tests and the benchmark.
struct HostileCharacter
{
    const char *what;
    // Makes the file (some take a while and tens of megabytes).
    QByteArray (*make)();
};

// The first line of a character file and its name and size (a square).
QByteArray characterHeader(int size);
// The opening tag of a picture whose view box is the square of that size.
QByteArray pictureOpening(int size);

// Files the reader refuses: shapes reaching far past the picture, and files that take long to read.
const std::vector<HostileCharacter> &refusedHostileCharacters();

// A file as costly to load as the limits on the whole file allow: as many elements as it may hold, filled with
// a gradient. Accepted.
QByteArray largestAcceptedFile();

// The costliest drawing a file may ask for: the largest character, one picture of as many path segments,
// each crossing the whole picture, as its size allows. Accepted, and drawn away from the event loop.
QByteArray heaviestAcceptedDrawing();

// Files within every limit on counts and reach whose pictures fill the largest window over and over: refused for
// what filling them costs, naming the frame.
struct CostlyFill
{
    const char *what;
    QByteArray file;
    // The frame the refusal names, as the message spells it.
    const char *frame;
};
const std::vector<CostlyFill> &costlyFills();

// As many gradient fills of the largest window in each of a loop of quick frames as the budget on filling
// allows. Accepted.
QByteArray costliestAcceptedFill();

// The largest character with as many frames as a file may hold, each a plain shape. Accepted.
QByteArray mostFramesAccepted();

} // namespace ombrel::test
