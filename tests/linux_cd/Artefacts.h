#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::test {

// Disc images made during the test by the system's own tools: a Video CD (BIN/CUE) by vcdimager from
// MPEG-1 clips that ffmpeg makes, and ISO 9660 data images by xorriso.
class Artefacts
{
public:
    // Makes every image once; later calls return the same set.
    static Artefacts &shared();

    // The tool that is missing or failed, empty when every image was made.
    std::string problem;
    std::string videoCue; // two files, AVSEQ01.DAT and AVSEQ02.DAT
    std::string dataIso; // README.TXT and a folder
    std::string mpegavIso; // an MPEGAV folder without .DAT files
    std::string datIso; // MPEGAV/CLIP.DAT as an ordinary file
    std::string emptyIso; // nothing in the root
    std::string audioCue; // one silent audio track
    std::string namedCue; // Holiday.cue naming "Holiday (Track 1).bin", the Video CD
    std::string loneBin; // the Video CD's .bin without its sheet
    std::string loneAudioBin; // the silent audio track without its sheet
    std::string fifoCue; // a sheet whose .bin is a FIFO
    std::string fifoIso; // a FIFO named .iso
    std::string path(const char *name) const;

private:
    Artefacts();
    bool run(const QString &program, const QStringList &arguments);
    bool makeIso(const char *name, const std::initializer_list<const char *> &files, std::string &image);

    QTemporaryDir m_dir;
};

// Children of this process that have ended but were not reaped.
int zombieChildren();
// Children of this process, running or not.
int childProcesses();
// Children of this process that run the program of that name.
std::vector<int> childrenNamed(const std::string &name);
// True while the process runs: it is there and has not ended.
bool processRuns(int id);

} // namespace ombrel::test

// Skips the test, saying why, when the disc images could not be made.
#define REQUIRE_ARTEFACTS()                                                                                            \
    if (!::ombrel::test::Artefacts::shared().problem.empty())                                                          \
    GTEST_SKIP() << "cannot make the disc images: " << ::ombrel::test::Artefacts::shared().problem
