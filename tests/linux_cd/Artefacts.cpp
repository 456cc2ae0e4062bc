/*
 * Builds the disc images once per test process in a temporary folder. ffmpeg, vcdimager and
 * xorriso make the Video CD and the ISO images. The audio sheet, the copies in other layouts and
 * the FIFOs are written directly. Each run stops once a tool has failed, so problem keeps the
 * first failure. The process helpers scan /proc for entries whose parent is this process.
 */
#include "Artefacts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::test {

namespace {

// A process's name (as the kernel keeps it), state letter and parent, from its /proc stat line.
struct ProcessStat
{
    std::string name;
    char state = 0;
    long parent = 0;
};

// The name is taken between the first '(' and the last ')' because it may itself hold spaces or
// parentheses; "12 (a (b)) S 1" gives name "a (b)", state 'S', parent 1. A process that has gone,
// or a line that doesn't parse, yields nothing.
std::optional<ProcessStat> readStat(const std::filesystem::path &folder)
{
    std::ifstream stat(folder / "stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    const std::string::size_type open = line.find('(');
    const std::string::size_type close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    ProcessStat result;
    result.name = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    if (!(rest >> result.state >> result.parent))
        return std::nullopt;
    return result;
}

// Calls fn with the id and stat of every child of this process.
template<typename Fn> void forEachChild(Fn fn)
{
    // Non-process entries such as cpuinfo have no stat file inside them, so readStat fails and
    // they are skipped.
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::optional<ProcessStat> stat = readStat(entry.path());
        if (stat && stat->parent == static_cast<long>(::getpid()))
            fn(std::atoi(entry.path().filename().c_str()), *stat);
    }
}

} // namespace

// Built on the first call as a function-local static, so the tools run once however many tests
// ask.
Artefacts &Artefacts::shared()
{
    static Artefacts artefacts;
    return artefacts;
}

std::string Artefacts::path(const char *name) const
{
    return m_dir.filePath(QString::fromUtf8(name)).toStdString();
}

// Once problem is set, every later call fails without starting anything. A timeout after 60 s, a
// crash or a non-zero exit stores the last 400 bytes of the merged output.
bool Artefacts::run(const QString &program, const QStringList &arguments)
{
    if (!problem.empty())
        return false;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        problem = program.toStdString() + " is not installed";
        return false;
    }
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(found, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        problem = program.toStdString() + " failed: " + process.readAll().right(400).toStdString();
        return false;
    }
    return true;
}

bool Artefacts::makeIso(const char *name, const std::initializer_list<const char *> &files, std::string &image)
{
    const QString tree = m_dir.filePath(QString::fromUtf8(name));
    QDir().mkpath(tree);
    for (const char *file : files) {
        const QString target = tree + QLatin1Char('/') + QString::fromUtf8(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write("Ombrel test data\n");
    }
    image = path(name) + ".iso";
    // An empty tree makes no image through the mkisofs form.
    if (files.size() == 0)
        return run(QStringLiteral("xorriso"),
            { QStringLiteral("-outdev"), QStringLiteral("stdio:") + QString::fromStdString(image),
                QStringLiteral("-volid"), QStringLiteral("EMPTY"), QStringLiteral("-commit") });
    // In the mkisofs form the tree folder becomes the image root, so README.TXT and DOCS sit at
    // the top of data.iso.
    return run(QStringLiteral("xorriso"),
        { QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet"), QStringLiteral("-o"),
            QString::fromStdString(image), tree });
}

// The Video CD is made first, so a missing ffmpeg or vcdimager skips every later xorriso run. The
// audio files, copies and FIFOs bypass run and are made regardless.
Artefacts::Artefacts()
{
    const QStringList clip { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc=size=352x240:rate=29.97"), QStringLiteral("-f"), QStringLiteral("lavfi"),
        QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=44100"), QStringLiteral("-t"),
        QStringLiteral("1"), QStringLiteral("-target"), QStringLiteral("ntsc-vcd"), QStringLiteral("clip.mpg") };
    if (run(QStringLiteral("ffmpeg"), clip)
        && run(QStringLiteral("vcdimager"),
            { QStringLiteral("-t"), QStringLiteral("vcd2"), QStringLiteral("-c"), QStringLiteral("video.cue"),
                QStringLiteral("-b"), QStringLiteral("video.bin"), QStringLiteral("clip.mpg"),
                QStringLiteral("clip.mpg") }))
        videoCue = path("video.cue");
    makeIso("data", { "README.TXT", "DOCS/NOTES.TXT" }, dataIso);
    makeIso("mpegav", { "MPEGAV/INFO.TXT" }, mpegavIso);
    makeIso("dat", { "MPEGAV/CLIP.DAT" }, datIso);
    makeIso("empty", {}, emptyIso);

    // Four seconds of silence as an audio track.
    QFile bin(m_dir.filePath(QStringLiteral("audio.bin")));
    QFile cue(m_dir.filePath(QStringLiteral("audio.cue")));
    if (bin.open(QIODevice::WriteOnly) && cue.open(QIODevice::WriteOnly)) {
        // 300 raw sectors of 2352 bytes at 75 sectors per second give the four seconds.
        bin.write(QByteArray(2352 * 300, '\0'));
        cue.write("FILE \"audio.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
        audioCue = path("audio.cue");
    }
    // Both files are closed so the whole of audio.bin is on disk before it is copied below.
    bin.close();
    cue.close();

    // The same discs in the other layouts people keep them in.
    QDir().mkpath(m_dir.filePath(QStringLiteral("holiday")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("lone")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("loneaudio")));
    // Tried only when the Video CD exists. Holiday.cue is the sheet with its FILE name rewritten
    // to the renamed copy.
    if (!videoCue.empty()
        && QFile::copy(m_dir.filePath(QStringLiteral("video.bin")),
            m_dir.filePath(QStringLiteral("holiday/Holiday (Track 1).bin")))
        && QFile::copy(m_dir.filePath(QStringLiteral("video.bin")), m_dir.filePath(QStringLiteral("lone/video.bin")))) {
        QFile sheet(m_dir.filePath(QStringLiteral("video.cue")));
        QFile named(m_dir.filePath(QStringLiteral("holiday/Holiday.cue")));
        if (sheet.open(QIODevice::ReadOnly) && named.open(QIODevice::WriteOnly)) {
            named.write(sheet.readAll().replace("\"video.bin\"", "\"Holiday (Track 1).bin\""));
            namedCue = path("holiday/Holiday.cue");
        }
        loneBin = path("lone/video.bin");
    }
    if (QFile::copy(m_dir.filePath(QStringLiteral("audio.bin")), m_dir.filePath(QStringLiteral("loneaudio/audio.bin"))))
        loneAudioBin = path("loneaudio/audio.bin");

    // Hostile stand-ins: FIFOs where the images should be.
    QFile fifoSheet(m_dir.filePath(QStringLiteral("fifo.cue")));
    // fifoCue is set only when both the sheet opened and the FIFO was created.
    if (fifoSheet.open(QIODevice::WriteOnly) && ::mkfifo(path("fifo.bin").c_str(), 0600) == 0) {
        fifoSheet.write("FILE \"fifo.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
        fifoCue = path("fifo.cue");
    }
    if (::mkfifo(path("fifo.iso").c_str(), 0600) == 0)
        fifoIso = path("fifo.iso");
}

int zombieChildren()
{
    int count = 0;
    forEachChild([&](int, const ProcessStat &stat) { count += stat.state == 'Z' ? 1 : 0; });
    return count;
}

int childProcesses()
{
    int count = 0;
    forEachChild([&](int, const ProcessStat &) { ++count; });
    return count;
}

// The kernel keeps at most 15 characters of a name, so the wanted name is cut to match; zombies
// are left out.
std::vector<int> childrenNamed(const std::string &name)
{
    std::vector<int> found;
    forEachChild([&](int id, const ProcessStat &stat) {
        if (stat.name == name.substr(0, 15) && stat.state != 'Z')
            found.push_back(id);
    });
    return found;
}

// A missing stat file means the process is gone, and 'Z' or 'X' mean it has ended.
bool processRuns(int id)
{
    const std::optional<ProcessStat> stat = readStat("/proc/" + std::to_string(id));
    return stat && stat->state != 'Z' && stat->state != 'X';
}

} // namespace ombrel::test
