// ombrel-vcd-read SOURCE FILE: writes the MPEG stream of the Video CD file MPEGAV/FILE, read from the drive
// or disc image SOURCE, to standard output. The media player reads it from there: the files of a Video CD
// lie in Mode 2 Form 2 sectors that the mounted file system cannot read.
#include "platform/linux/cd/CdSource.h"
#include "platform/linux/cd/DiscReader.h"

#include <cstdio>
#include <exception>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ombrel-vcd-read SOURCE FILE\n");
        return 2;
    }
    try {
        using namespace ombrel::linux_platform;
        DiscReader disc(sourceForPath(argv[1]));
        disc.copyVideoFile(argv[2], STDOUT_FILENO);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ombrel-vcd-read: %s\n", error.what());
        return 1;
    }
    return 0;
}
