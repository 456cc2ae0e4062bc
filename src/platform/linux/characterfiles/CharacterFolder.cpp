/*
 * Turns a folder of pictures into a character file in the text format and checks it. FolderReader
 * reads the top folder and then each animation subfolder in natural name order, then the
 * statements in character.txt. It collects every problem as a "place: what" line instead of
 * stopping at the first. Only when nothing has failed does it check that the frames share one
 * size, write the file line by line, and hand it to CharacterFileReader. For each line it records
 * where that line came from, so a complaint from the reader can be traced back to the maker's file
 * and line. characterFileName derives an install name from a character's name.
 */
#include "platform/linux/characterfiles/CharacterFolder.h"

#include "platform/Types.h"
#include "platform/linux/characterfiles/BitmapFrame.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"
#include "platform/linux/characterfiles/EmbeddedSvgCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryFile>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace ombrel::linux_platform {

namespace {

// A frame lasts kDefaultMs when its file name gives no duration; a duration it does give must lie
// in kMinMs..kMaxMs, inclusive.
constexpr int kDefaultMs = 100;
constexpr int kMinMs = 10;
constexpr int kMaxMs = 60000;
// Bounds, inclusive, on the width and height of the one frame size that all frames share.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 1024;
constexpr int kMaxFramesInAnimation = 512;
constexpr int kMaxFramesInFile = 2048;
constexpr int kMaxAnimations = 256;
// SVG frames are weighed against this limit before they are read; PNG frames use kMaxBitmapBytes
// instead.
constexpr qint64 kMaxSvgFileBytes = qint64 { 512 } * 1024;
// Matched exactly and case-sensitively against names in the top folder.
const QString kStatementsFile = QStringLiteral("character.txt");

// Where a line of the built file came from, so that the reader's complaint names the maker's file.
struct Origin
{
    QString file;
    // Zero means the whole file, and the fault then names the file alone.
    int line = 0;
};

// After readFrame succeeds, png holds the bitmap of a PNG frame and svg the normalised text of an
// SVG frame; write picks which one to emit by whether png is empty.
struct FolderFrame
{
    QString path; // relative to the folder: "Greet/3.png"
    int durationMs = kDefaultMs;
    QByteArray png;
    QByteArray svg;
    QSize size;
    // From character.txt: "next=..." and "sound=..." and the line they came from.
    QByteArray options;
    // Zero when no frame statement named this frame; write then blames the picture file for the
    // frame line.
    int optionsLine = 0;
};

struct FolderAnimation
{
    QString name;
    std::vector<FolderFrame> frames;
};

// "2.png" before "10.png": runs of digits compare by their value.
bool naturalLess(const QString &a, const QString &b)
{
    // Walks both names in step. A digit run in each is compared as a number, anything else one
    // character at a time, ignoring case. For example, "a2" against "a10": 'a' ties, then "2" is
    // shorter than "10", so the result is true.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros say nothing about the value.
            QStringView da = QStringView(a).mid(i, ei - i);
            QStringView db = QStringView(b).mid(j, ej - j);
            // Strips zeros but keeps one digit, so "007" and "7" both become "7" and compare equal
            // here.
            while (da.size() > 1 && da.front() == QLatin1Char('0'))
                da = da.mid(1);
            while (db.size() > 1 && db.front() == QLatin1Char('0'))
                db = db.mid(1);
            // Once zeros are stripped, the run with fewer digits has the smaller value, so long
            // runs never have to be converted to a number and cannot overflow.
            if (da.size() != db.size())
                return da.size() < db.size();
            if (const int order = da.compare(db); order != 0)
                return order < 0;
            i = ei;
            j = ej;
            continue;
        }
        const int order = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
        ++i;
        ++j;
    }
    // When one name runs out first, the name with characters left over is the longer one and sorts
    // after the other.
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // Names that tie, such as "007" and "7" or "a" and "A", still get a fixed order from the plain
    // comparison.
    return a < b;
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

class FolderReader final
{
public:
    // canonicalFilePath resolves links and is empty for a path that does not exist. m_root then
    // becomes the prefix that inside() tests against.
    explicit FolderReader(const QString &folder)
        : m_root(QFileInfo(folder).canonicalFilePath())
        , m_name(QFileInfo(m_root).fileName())
    {
    }

    // Each stage runs only when every earlier stage found no fault. The name is always returned,
    // but the content and data are returned only on success.
    BuiltCharacter build()
    {
        BuiltCharacter built;
        if (m_root.isEmpty() || !QFileInfo(m_root).isDir()) {
            built.faults << QStringLiteral("%1: not a folder").arg(m_name);
            return built;
        }
        readFolder();
        if (m_faults.isEmpty())
            checkSizes();
        built.name = m_characterName.isEmpty() ? m_name : m_characterName;
        if (m_faults.isEmpty()) {
            write(built.name);
            checkWithReader();
        }
        built.faults = m_faults;
        if (m_faults.isEmpty()) {
            built.content = m_content;
            built.data = std::move(m_data);
        }
        return built;
    }

private:
    // Faults are kept in the order they are found.
    void fault(const QString &place, const QString &what) { m_faults << place + QStringLiteral(": ") + what; }

    // A link may point anywhere in the folder, never outside it.
    bool inside(const QFileInfo &entry, const QString &place)
    {
        // Empty when the entry is a link whose target does not exist.
        const QString target = entry.canonicalFilePath();
        if (target.isEmpty()) {
            fault(place, QStringLiteral("a link to nothing"));
            return false;
        }
        // The trailing '/' keeps a sibling folder from passing as inside; for example, "/x/Char2"
        // does not start with "/x/Char/".
        if (target != m_root && !target.startsWith(m_root + QLatin1Char('/'))) {
            fault(place, QStringLiteral("a link to outside the folder"));
            return false;
        }
        return true;
    }

    void readFolder()
    {
        const QDir root(m_root);
        // QDir::System also lists broken links, so they reach inside() and are reported instead of
        // being skipped without a word.
        QFileInfoList entries = root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        std::sort(entries.begin(), entries.end(),
            [](const QFileInfo &a, const QFileInfo &b) { return naturalLess(a.fileName(), b.fileName()); });
        std::optional<QFileInfo> statements;
        // Files that are neither character.txt nor a picture are ignored at this level.
        for (const QFileInfo &entry : entries) {
            const QString place = entry.fileName();
            if (!inside(entry, place))
                continue;
            if (entry.isDir()) {
                readAnimation(entry);
            } else if (place == kStatementsFile) {
                statements = entry;
            } else if (isFrameName(place)) {
                fault(place, QStringLiteral("a frame belongs in the folder of its animation"));
            }
        }
        // The rest pose is found ignoring case, just as duplicate animation names are.
        if (std::none_of(m_animations.begin(), m_animations.end(),
                [](const FolderAnimation &a) { return a.name.compare(kRestPose, Qt::CaseInsensitive) == 0; }))
            fault(kRestPose, QStringLiteral("missing: every character needs a RestPose folder"));
        // Counts only the animations whose names passed the pattern, since readAnimation adds no
        // others.
        if (static_cast<int>(m_animations.size()) > kMaxAnimations)
            fault(m_name, QStringLiteral("%1 animations, at most %2").arg(m_animations.size()).arg(kMaxAnimations));
        if (m_frameCount > kMaxFramesInFile)
            fault(m_name, QStringLiteral("%1 frames, at most %2").arg(m_frameCount).arg(kMaxFramesInFile));
        // Statements are read last, so that frame statements can find the frames already read.
        if (statements)
            readStatements(*statements);
    }

    static bool isFrameName(const QString &name)
    {
        return name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
            || name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    }

    void readAnimation(const QFileInfo &folder)
    {
        // Between 1 and 64 characters, starting with a letter.
        static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
        const QString name = folder.fileName();
        if (!pattern.match(name).hasMatch()) {
            fault(name,
                QStringLiteral(
                    "an animation's name starts with a letter and holds letters, digits and _ (at most 64)"));
            return;
        }
        // A duplicate is reported but still read and added, so its frames are checked too.
        for (const FolderAnimation &other : m_animations) {
            if (other.name.compare(name, Qt::CaseInsensitive) == 0)
                fault(name, QStringLiteral("a second animation named %1").arg(other.name));
        }
        FolderAnimation animation;
        animation.name = name;
        QFileInfoList entries
            = QDir(folder.filePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        std::sort(entries.begin(), entries.end(),
            [](const QFileInfo &a, const QFileInfo &b) { return naturalLess(a.fileName(), b.fileName()); });
        for (const QFileInfo &entry : entries) {
            const QString place = name + QLatin1Char('/') + entry.fileName();
            if (!inside(entry, place))
                continue;
            // Subfolders and any file that is not a picture are faults inside an animation folder.
            if (!entry.isFile() || !isFrameName(entry.fileName())) {
                fault(place, QStringLiteral("not a frame: frames are PNG or SVG files"));
                continue;
            }
            // Counted before the cap check, so the frame that triggers the cap also counts toward
            // the file-wide total.
            ++m_frameCount;
            // The frame past the cap is reported, and the rest of the folder is not read.
            if (static_cast<int>(animation.frames.size()) == kMaxFramesInAnimation) {
                fault(name, QStringLiteral("more than %1 frames").arg(kMaxFramesInAnimation));
                break;
            }
            // A frame that fails is left out; its fault has already been recorded.
            if (std::optional<FolderFrame> frame = readFrame(entry, place))
                animation.frames.push_back(std::move(*frame));
        }
        // Tests the raw listing, so a folder whose entries all failed adds no fault of this kind,
        // only the faults of those entries.
        if (entries.isEmpty())
            fault(name, QStringLiteral("an animation without frames"));
        m_animations.push_back(std::move(animation));
    }

    std::optional<FolderFrame> readFrame(const QFileInfo &entry, const QString &place)
    {
        FolderFrame frame;
        frame.path = place;
        // Matched on the name without its extension; for example, "Greet/3-250ms.png" lasts 250
        // ms.
        static const QRegularExpression duration(QStringLiteral("-(\\d+)ms$"));
        const QRegularExpressionMatch match = duration.match(entry.completeBaseName());
        if (match.hasMatch()) {
            bool ok = false;
            // toInt fails on a number too large for an int, which then falls under the range
            // fault.
            frame.durationMs = match.captured(1).toInt(&ok);
            if (!ok || frame.durationMs < kMinMs || frame.durationMs > kMaxMs) {
                fault(place,
                    QStringLiteral("shown for %1 ms, a frame lasts %2 to %3 ms")
                        .arg(match.captured(1))
                        .arg(kMinMs)
                        .arg(kMaxMs));
                return std::nullopt;
            }
        }
        const bool png = entry.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
        const qint64 limit = png ? qint64 { kMaxBitmapBytes } : kMaxSvgFileBytes;
        // Weighed before it is read.
        if (entry.size() > limit) {
            fault(place, QStringLiteral("%1 bytes, at most %2").arg(entry.size()).arg(limit));
            return std::nullopt;
        }
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            fault(place, QStringLiteral("cannot be read"));
            return std::nullopt;
        }
        // Reads at most one byte past the limit, so a file that grew after it was weighed is still
        // not read whole.
        const QByteArray bytes = file.read(limit + 1);
        // The checks report problems as PlatformError, which becomes the fault of this frame
        // alone.
        try {
            if (png) {
                const Bitmap bitmap = checkBitmap(bytes);
                frame.png = bitmap.png;
                frame.size = bitmap.size;
            } else {
                frame.svg = normalisedSvg(bytes);
                scanEmbeddedSvg(frame.svg);
                frame.size = QSvgRenderer(frame.svg).defaultSize();
                // A picture that yields no size is refused, since checkSizes needs a size for
                // every frame.
                if (frame.size.isEmpty())
                    throw PlatformError("an SVG picture without a size");
            }
        } catch (const PlatformError &error) {
            fault(place, QString::fromStdString(error.what()));
            return std::nullopt;
        }
        return frame;
    }

    // Editors write an XML declaration and end on "</svg>" after other text; the character file wants neither.
    static QByteArray normalisedSvg(QByteArray svg)
    {
        svg = svg.trimmed();
        // A declaration without "?>" leaves nothing behind, and the picture then fails the end
        // check below.
        if (svg.startsWith("<?xml")) {
            const qsizetype end = svg.indexOf("?>");
            svg = end < 0 ? QByteArray() : svg.mid(end + 2).trimmed();
        }
        if (!svg.endsWith("</svg>"))
            throw PlatformError("not an SVG picture: it does not end with </svg>");
        // Drops the six characters of "</svg>" and puts it back on a line of its own. For example,
        // "<svg ...>x</svg>" becomes "<svg ...>x\n</svg>\n", which is the shape that write relies
        // on.
        svg.chop(6);
        svg = svg.trimmed();
        svg += "\n</svg>\n";
        return svg;
    }

    void readStatements(const QFileInfo &entry)
    {
        QFile file(entry.filePath());
        // Weighed before it is opened, with the same text limit the reader applies.
        if (!entry.isFile() || entry.size() > CharacterFileReader::kMaxTextBytes || !file.open(QIODevice::ReadOnly)) {
            fault(kStatementsFile,
                QStringLiteral("not a readable text file of at most %1 bytes").arg(CharacterFileReader::kMaxTextBytes));
            return;
        }
        // Splitting only on '\n' still handles CRLF files, because trimmed() below removes the
        // '\r'.
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const QByteArray text = lines.at(i).trimmed();
            if (text.isEmpty() || text.startsWith('#'))
                continue;
            // simplified() collapses runs of whitespace, so the words are separated by single
            // spaces.
            const QList<QByteArray> words = text.simplified().split(' ');
            const QByteArray &keyword = words.first();
            const QString place = QStringLiteral("%1:%2").arg(kStatementsFile).arg(number);
            // Keywords are matched exactly and with case.
            if (keyword == "name") {
                // Takes the text after the four letters of "name", cut to 64 characters. A later
                // name line replaces an earlier one here, but every line is kept in m_statements
                // and written out.
                m_characterName = QString::fromUtf8(text.mid(4).trimmed()).left(64);
                m_statements.push_back({ text, number });
            } else if (keyword == "voice" || keyword == "sound") {
                m_statements.push_back({ text, number });
            } else if (keyword == "frame") {
                annotateFrame(words, number, place);
            } else if (keyword == "size") {
                fault(place, QStringLiteral("the size is the frames' size"));
            } else {
                fault(place, QStringLiteral("unknown statement \"%1\"").arg(QString::fromUtf8(keyword)));
            }
        }
    }

    // frame <Animation>/<file> [next=...] [sound=...]
    void annotateFrame(const QList<QByteArray> &words, int line, const QString &place)
    {
        // A frame statement needs at least one option after its path.
        if (words.size() < 3) {
            fault(place, QStringLiteral("frame <animation>/<file> [next=...] [sound=...]"));
            return;
        }
        // Compared exactly, with case, against "Animation/file"; a frame that failed to read is
        // therefore reported as "no frame".
        const QString path = QString::fromUtf8(words.at(1));
        for (FolderAnimation &animation : m_animations) {
            for (FolderFrame &frame : animation.frames) {
                if (frame.path == path) {
                    // A second statement for the same frame replaces the options of the first.
                    frame.options = words.mid(2).join(' ');
                    frame.optionsLine = line;
                    return;
                }
            }
        }
        fault(place, QStringLiteral("no frame %1").arg(path));
    }

    // All frames of one size: the size most of them have.
    void checkSizes()
    {
        // Counts the frames of each size, keyed by (width, height).
        std::map<std::pair<int, int>, int> counts;
        for (const FolderAnimation &animation : m_animations) {
            for (const FolderFrame &frame : animation.frames)
                ++counts[{ frame.size.width(), frame.size.height() }];
        }
        if (counts.empty())
            return;
        // max_element keeps the first of equal counts, and the map is ordered by width, then
        // height. For example, three frames at 64x64 and three at 32x32 settle on 32x32, and the
        // 64x64 frames become faults.
        const auto common = std::max_element(
            counts.begin(), counts.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
        m_size = QSize(common->first.first, common->first.second);
        for (const FolderAnimation &animation : m_animations) {
            for (const FolderFrame &frame : animation.frames) {
                if (frame.size != m_size)
                    fault(frame.path,
                        QStringLiteral("%1, the other frames are %2").arg(sizeText(frame.size), sizeText(m_size)));
            }
        }
        // The range is checked only when all frames agree, and is blamed on the first frame in
        // natural order, since the rest pose has not been moved to the front yet.
        if (m_faults.isEmpty()
            && (m_size.width() < kMinSide || m_size.width() > kMaxSide || m_size.height() < kMinSide
                || m_size.height() > kMaxSide))
            fault(m_animations.front().frames.front().path,
                QStringLiteral("%1: a character is %2 to %3 pixels wide and high")
                    .arg(sizeText(m_size))
                    .arg(kMinSide)
                    .arg(kMaxSide));
    }

    // Each call adds one line and one origin, so m_origins[i] always describes line i + 1 of the
    // content; the text must hold no '\n'.
    void line(const QByteArray &text, const Origin &origin = {})
    {
        m_content += text;
        m_content += '\n';
        m_origins.push_back(origin);
    }

    void write(const QString &name)
    {
        const Origin folder { m_name, 0 };
        // The header line is blamed on the folder itself.
        line("ombrel-character 1", folder);
        bool named = false;
        // Statements are written in the order they appeared in character.txt.
        for (const auto &[text, number] : m_statements) {
            named = named || text.startsWith("name");
            line(text, { kStatementsFile, number });
        }
        if (!named)
            line("name " + name.toUtf8(), folder);
        line(QStringLiteral("size %1 %2").arg(m_size.width()).arg(m_size.height()).toUtf8(), folder);
        // The rest pose first, the others in the order of their names.
        std::stable_partition(m_animations.begin(), m_animations.end(),
            [](const FolderAnimation &a) { return a.name.compare(kRestPose, Qt::CaseInsensitive) == 0; });
        for (const FolderAnimation &animation : m_animations) {
            line("animation " + animation.name.toUtf8(), { animation.name, 0 });
            for (const FolderFrame &frame : animation.frames) {
                const Origin origin
                    = frame.optionsLine ? Origin { kStatementsFile, frame.optionsLine } : Origin { frame.path, 0 };
                QByteArray frameLine = "frame " + QByteArray::number(frame.durationMs);
                if (!frame.options.isEmpty())
                    frameLine += ' ' + frame.options;
                line(frameLine, origin);
                const Origin picture { frame.path, 0 };
                if (!frame.png.isEmpty()) {
                    line("<png>", picture);
                    const QByteArray base64 = frame.png.toBase64();
                    // For example, a 3000-byte PNG gives 4000 base64 characters, written as lines
                    // of 1024, 1024, 1024 and 928.
                    constexpr qsizetype kLine = 1024;
                    for (qsizetype at = 0; at < base64.size(); at += kLine)
                        line(base64.mid(at, kLine), picture);
                    line("</png>", picture);
                } else {
                    // chopped(1) drops the final '\n' that normalisedSvg left, so the split yields
                    // no empty last line.
                    for (const QByteArray &svgLine : frame.svg.chopped(1).split('\n'))
                        line(svgLine, picture);
                }
            }
        }
    }

    // The program's own reader has the last word, on the file as it would be installed.
    void checkWithReader()
    {
        // The temporary file is removed when it goes out of scope, after the reader has finished
        // with it.
        QTemporaryFile file;
        // A short write counts as a failure, so the reader never sees a partial file.
        if (!file.open() || file.write(m_content) != m_content.size() || !file.flush()) {
            fault(m_name, QStringLiteral("cannot write a temporary file"));
            return;
        }
        try {
            m_data = CharacterFileReader::readFile(file.fileName());
        } catch (const PlatformError &error) {
            static const QRegularExpression located(
                QStringLiteral("^character file, line (\\d+): (.*)$"), QRegularExpression::DotMatchesEverythingOption);
            const QString message = QString::fromStdString(error.what());
            const QRegularExpressionMatch match = located.match(message);
            const qsizetype index = match.hasMatch() ? match.captured(1).toLongLong() - 1 : -1;
            // A message with no line number, or one past the written lines, is reported whole
            // under the folder's name.
            if (index < 0 || index >= static_cast<qsizetype>(m_origins.size())) {
                fault(m_name, message);
                return;
            }
            const Origin &origin = m_origins[static_cast<std::size_t>(index)];
            fault(origin.line ? QStringLiteral("%1:%2").arg(origin.file).arg(origin.line) : origin.file,
                match.captured(2));
        }
    }

    const QString m_root;
    const QString m_name;
    QStringList m_faults;
    std::vector<FolderAnimation> m_animations;
    int m_frameCount = 0;
    QString m_characterName;
    // The name, voice and sound statements, with their line numbers, to be written out verbatim.
    std::vector<std::pair<QByteArray, int>> m_statements;
    QSize m_size;
    QByteArray m_content;
    std::vector<Origin> m_origins;
    // Filled only by checkWithReader, and moved out by build.
    CharacterData m_data;
};

} // namespace

// Each call uses a fresh FolderReader, so no state carries over between builds.
BuiltCharacter buildCharacter(const QString &folder)
{
    return FolderReader(folder).build();
}

QString characterFileName(const QString &name)
{
    QString file;
    for (const QChar c : name) {
        // Dots, slashes, backslashes and non-printable characters each become '_'; for example,
        // "Dr. Bob/2" gives "Dr_ Bob_2.ACS".
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('\\') || !c.isPrint())
            file += QLatin1Char('_');
        else
            file += c;
    }
    file = file.trimmed();
    // A name that is blank once trimmed falls back to "Character".
    if (file.isEmpty())
        file = QStringLiteral("Character");
    return file + QStringLiteral(".ACS");
}

} // namespace ombrel::linux_platform
