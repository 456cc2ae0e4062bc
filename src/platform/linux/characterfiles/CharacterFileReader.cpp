/*
 * Reads a line-based character file into CharacterData, refusing anything beyond fixed limits with
 * a PlatformError that names a line. readFile opens only a regular file without blocking and hands
 * its bytes to read, which refuses oversized or NUL-holding content before Parser walks the
 * statements. After a version header come name, size, sound, voice, animation and frame lines;
 * each frame line is followed directly by its SVG picture or a base64 PNG block. Totals for the
 * whole file grow as pictures are read. Each picture's drawing cost is only stored, and finish
 * weighs it once the window size is known, then resolves frame successors and sound references.
 */
#include "platform/linux/characterfiles/CharacterFileReader.h"

#include "platform/Types.h"
#include "platform/linux/characterfiles/BitmapFrame.h"
#include "platform/linux/characterfiles/EmbeddedSvgCheck.h"
#include "platform/linux/characterfiles/PictureReach.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::linux_platform {

namespace {

// Limits on animations and sounds per file, frames per animation and bytes per SVG picture; each
// is checked as the item is read.
constexpr int kMaxAnimations = 256;
constexpr int kMaxFrames = 512;
constexpr int kMaxSounds = 64;
constexpr qsizetype kMaxSvgBytes = qsizetype { 512 } * 1024;
// Every picture is read twice at load (checked, then parsed and measured by Qt) on the event loop's thread; what
// the whole file may hold keeps a load to a few hundredths of a second.
constexpr int kMaxFramesInFile = 2048;
// Totals over all SVG pictures of the file, summed by addToFile from each picture's counts.
constexpr int kMaxElementsInFile = 16384;
constexpr int kMaxPathNumbersInFile = 131072;
constexpr int kMaxTextCharactersInFile = 8192;

// Every parse error goes through here, so each message carries a line number. Being noreturn lets
// readSvg and readPng end on it without a return value.
[[noreturn]] void fail(int line, const QString &what)
{
    throw PlatformError(QStringLiteral("character file, line %1: %2").arg(line).arg(what).toStdString());
}

// Both bounds are inclusive, e.g. a width of 1024 passes and 1025 fails. An unparsable or empty
// field gets the same message as an out-of-range one.
int number(const QByteArray &text, int low, int high, int line, const char *what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        fail(line, QStringLiteral("%1 must be a number from %2 to %3").arg(QLatin1String(what)).arg(low).arg(high));
    return value;
}

// A letter followed by at most 63 letters, digits or underscores, so at most 64 characters.
// Latin-1 maps each byte to one character, so no byte outside ASCII can match.
QString checkedName(const QByteArray &text, int line)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    QString name = QString::fromLatin1(text);
    if (!pattern.match(name).hasMatch())
        fail(line, QStringLiteral("bad name"));
    return name;
}

// Walks the lines of the file, keeping the line number for messages.
class Parser final
{
public:
    // m_total keeps the whole byte count for the text limit weighed in finish. A trailing newline
    // only adds an empty last line, which is skipped as blank.
    explicit Parser(const QByteArray &content)
        : m_lines(content.split('\n'))
        , m_total(content.size())
    {
    }

    CharacterData parse()
    {
        nextStatement();
        // A file of only blank or comment lines leaves m_words empty; value() then gives empty
        // arrays, so it fails here too. Words after the version are not looked at.
        if (m_words.value(0) != "ombrel-character" || m_words.value(1) != "1")
            fail(m_line, QStringLiteral("not a character file of version 1"));
        // Statements may come in any order. The exceptions are that a frame needs an animation
        // before it and is followed directly by its picture lines, which readFrame consumes
        // itself. A repeated size line overwrites the earlier one.
        while (nextStatement()) {
            const QByteArray keyword = m_words.first();
            if (keyword == "name")
                readName();
            else if (keyword == "size")
                readSize();
            else if (keyword == "sound")
                readSound();
            else if (keyword == "voice")
                readVoice();
            else if (keyword == "animation")
                readAnimation();
            else if (keyword == "frame")
                readFrame();
            else
                fail(m_line, QStringLiteral("unknown keyword"));
        }
        return finish();
    }

private:
    // Leaves m_index just past the statement line: readName looks back at m_index - 1, and the
    // picture readers start at m_index. simplified() collapses runs of whitespace, so splitting on
    // single spaces gives no empty words.
    bool nextStatement()
    {
        while (m_index < m_lines.size()) {
            m_line = static_cast<int>(m_index) + 1;
            const QByteArray text = m_lines.at(m_index++).trimmed();
            if (text.isEmpty() || text.startsWith('#'))
                continue;
            m_words = text.simplified().split(' ');
            return true;
        }
        return false;
    }

    void expectWords(qsizetype low, qsizetype high)
    {
        // The counts include the keyword itself.
        if (m_words.size() < low || m_words.size() > high)
            fail(m_line, QStringLiteral("wrong number of values"));
    }

    void readName()
    {
        // Name must be unique.
        if (!m_data.name.isEmpty())
            fail(m_line, QStringLiteral("second name"));
        // Takes the raw line rather than the words, so the name may hold spaces and any UTF-8.
        // mid(4) drops the keyword, so "name   Mr Bot" gives "Mr Bot", cut to 64 characters.
        const QByteArray line = m_lines.at(m_index - 1).trimmed();
        m_data.name = QString::fromUtf8(line.mid(4).trimmed()).left(64);
        if (m_data.name.isEmpty())
            fail(m_line, QStringLiteral("empty name"));
    }

    void readSize()
    {
        expectWords(3, 3);
        // A width of 0 is never accepted here, which is how finish tells that no size line came.
        m_data.width = number(m_words.at(1), 16, 1024, m_line, "width");
        m_data.height = number(m_words.at(2), 16, 1024, m_line, "height");
    }

    void readSound()
    {
        // sound <name> <start Hz> <end Hz> <ms> <volume percent> [tone|noise]; without the seventh
        // word the recipe stays a tone.
        expectWords(6, 7);
        if (static_cast<int>(m_data.sounds.size()) >= kMaxSounds)
            fail(m_line, QStringLiteral("too many sounds"));
        SoundRecipe sound;
        sound.name = checkedName(m_words.at(1), m_line);
        // The duplicate test goes through sound(), so it is case-sensitive.
        if (m_data.sound(sound.name))
            fail(m_line, QStringLiteral("sound defined twice"));
        sound.startHz = number(m_words.at(2), 20, 20000, m_line, "start frequency");
        sound.endHz = number(m_words.at(3), 20, 20000, m_line, "end frequency");
        sound.durationMs = number(m_words.at(4), 1, 3000, m_line, "length");
        // Volume is written in percent: 30 becomes 0.3.
        sound.volume = number(m_words.at(5), 0, 100, m_line, "volume") / 100.0;
        if (m_words.size() == 7) {
            if (m_words.at(6) != "noise" && m_words.at(6) != "tone")
                fail(m_line, QStringLiteral("a sound is a tone or noise"));
            sound.noise = m_words.at(6) == "noise";
        }
        m_data.sounds.push_back(sound);
    }

    // voice [name=<voice>] [variant=<variant>] [pitch=<n>] [range=<n>] [rate=<n>], each at most once.
    void readVoice()
    {
        // The keyword plus at most five key=value words, one per possible key.
        expectWords(1, 6);
        if (m_hasVoice)
            fail(m_line, QStringLiteral("second voice"));
        m_hasVoice = true;
        // Two or three lowercase letters, then up to four hyphen-joined parts of one to eight
        // letters or digits, e.g. "en-us".
        static const QRegularExpression voiceName(QStringLiteral("^[a-z]{2,3}(-[A-Za-z0-9]{1,8}){0,4}$"));
        static const QRegularExpression variantName(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
        std::set<QByteArray> seen;
        for (qsizetype i = 1; i < m_words.size(); ++i) {
            const QByteArray &word = m_words.at(i);
            const qsizetype equals = word.indexOf('=');
            const QByteArray key = word.left(equals);
            const QByteArray value = word.mid(equals + 1);
            // indexOf gives -1 for a word without '=' and 0 for one starting with it; both are
            // refused, as is a key seen before. An empty value reaches the key's own check and
            // fails there.
            if (equals <= 0 || !seen.insert(key).second)
                fail(m_line, QStringLiteral("voice values are name=, variant=, pitch=, range=, rate=, each once"));
            if (key == "name") {
                m_data.voice.name = QString::fromLatin1(value);
                if (!voiceName.match(m_data.voice.name).hasMatch())
                    fail(m_line, QStringLiteral("bad voice name"));
            } else if (key == "variant") {
                m_data.voice.variant = QString::fromLatin1(value);
                if (!variantName.match(m_data.voice.variant).hasMatch())
                    fail(m_line, QStringLiteral("bad voice variant"));
            } else if (key == "pitch") {
                m_data.voice.pitch = number(value, 0, 100, m_line, "pitch");
            } else if (key == "range") {
                m_data.voice.range = number(value, 0, 100, m_line, "pitch range");
            } else if (key == "rate") {
                m_data.voice.rate = number(value, 80, 450, m_line, "rate");
            } else {
                fail(m_line, QStringLiteral("unknown voice value"));
            }
        }
    }

    void readAnimation()
    {
        expectWords(2, 2);
        if (static_cast<int>(m_data.animations.size()) >= kMaxAnimations)
            fail(m_line, QStringLiteral("too many animations"));
        Animation animation;
        animation.name = checkedName(m_words.at(1), m_line);
        // Goes through animation(), so names differing only in case count as the same.
        if (m_data.animation(animation.name))
            fail(m_line, QStringLiteral("animation defined twice"));
        m_data.animations.push_back(animation);
        // Opens this animation's list of successor records; m_nextTargets stays parallel to
        // m_data.animations, index for index.
        m_nextTargets.emplace_back();
    }

    void readFrame()
    {
        // frame <ms> [next=rest|next=loop|next=<index>] [sound=<name>]; a frame belongs to the
        // most recently declared animation.
        expectWords(2, 4);
        if (m_data.animations.empty())
            fail(m_line, QStringLiteral("frame outside an animation"));
        Animation &animation = m_data.animations.back();
        if (static_cast<int>(animation.frames.size()) >= kMaxFrames)
            fail(m_line, QStringLiteral("too many frames"));
        // Counts frames across all animations.
        if (++m_frames > kMaxFramesInFile)
            fail(m_line, QStringLiteral("too many frames in the file"));
        Frame frame;
        frame.durationMs = number(m_words.at(1), 10, 60000, m_line, "duration");
        // By default a frame leads to the one after it, e.g. the frame at index 2 gets 3. If that
        // equals the frame count, finish turns it into the rest pose.
        frame.next = static_cast<int>(animation.frames.size()) + 1;
        const int frameLine = m_line;
        for (qsizetype i = 2; i < m_words.size(); ++i) {
            const QByteArray &word = m_words.at(i);
            if (word == "next=rest")
                frame.next = Frame::kRest;
            else if (word == "next=loop")
                frame.next = 0;
            else if (word.startsWith("next="))
                frame.next = number(word.mid(5), 0, kMaxFrames - 1, m_line, "next frame");
            else if (word.startsWith("sound="))
                frame.sound = checkedName(word.mid(6), m_line);
            else
                fail(m_line, QStringLiteral("unknown frame value"));
        }
        // Keeps the frame's own line, so an error found in finish points at the frame and not at
        // the end of the file.
        m_nextTargets.back().push_back({ frame.next, frameLine });
        // Peeks at the next line without consuming it; only a line that is exactly "<png>" once
        // trimmed starts a bitmap, and anything else is read as SVG.
        if (m_index < m_lines.size() && m_lines.at(m_index).trimmed() == "<png>")
            frame.png = readPng();
        else
            frame.svg
                = readSvg(QStringLiteral("animation %1, frame %2").arg(animation.name).arg(animation.frames.size()));
        animation.frames.push_back(frame);
    }

    // The picture: the lines after the frame line, up to and including the line "</svg>".
    QByteArray readSvg(const QString &frame)
    {
        QByteArray svg;
        const int start = m_line;
        while (m_index < m_lines.size()) {
            // Lines are kept untrimmed, with their newline restored. Only the closing tag has to
            // stand alone on its line.
            const QByteArray text = m_lines.at(m_index++);
            svg += text;
            svg += '\n';
            // Checked as the picture grows, so an unclosed picture stops at the limit instead of
            // swallowing the rest of the file.
            if (svg.size() > kMaxSvgBytes)
                fail(start, QStringLiteral("picture too large"));
            if (text.trimmed() == "</svg>") {
                SvgCounts counts;
                try {
                    counts = scanEmbeddedSvg(svg);
                } catch (const PlatformError &error) {
                    // Errors from the scan are reported at the frame line, prefixed with the
                    // animation and frame label.
                    fail(start, frame + QStringLiteral(": ") + QString::fromStdString(error.what()));
                }
                // Weighed before Qt reads the picture, the costlier of the two readings.
                addToFile(counts, start);
                qreal fills = 0;
                try {
                    fills = checkSvgDrawing(svg);
                } catch (const PlatformError &error) {
                    fail(start, frame + QStringLiteral(": ") + QString::fromStdString(error.what()));
                }
                // Drawing work and fill coverage scale with the window's area, which may be
                // declared after this frame, so they are weighed in finish.
                m_costs.push_back({ start, frame, counts.drawingWork(), fills });
                return svg;
            }
        }
        // Reached when the file ends before the closing tag.
        fail(start, QStringLiteral("picture not closed by </svg>"));
    }

    // A bitmap: base64 lines between "<png>" and "</png>".
    QByteArray readPng()
    {
        // start is the 1-based number of the "<png>" line, which the increment below skips.
        const int start = static_cast<int>(m_index) + 1;
        QByteArray base64;
        ++m_index;
        while (m_index < m_lines.size()) {
            const QByteArray text = m_lines.at(m_index++).trimmed();
            // Each line of the block, up to and including "</png>", counts its trimmed length plus
            // one newline as bitmap bytes. finish deducts these from the file's text limit; the
            // "<png>" line itself is not counted.
            m_bitmapBytes += text.size() + 1;
            if (text == "</png>") {
                // With this option, any character outside base64 leaves the result empty, and the
                // test below fails.
                const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    fail(start, QStringLiteral("bitmap is not base64"));
                Bitmap bitmap;
                try {
                    bitmap = checkBitmap(*decoded);
                } catch (const PlatformError &error) {
                    fail(start, QString::fromStdString(error.what()));
                }
                // Summed over every bitmap of the file. Twenty-four bitmaps of 1024 x 1024 reach
                // the limit exactly, so a twenty-fifth of any size fails.
                m_bitmapPixels += qint64(bitmap.size.width()) * bitmap.size.height();
                if (m_bitmapPixels > kMaxBitmapPixelsInFile)
                    fail(start,
                        QStringLiteral("too many bitmap pixels in the file, at most %1").arg(kMaxBitmapPixelsInFile));
                return bitmap.png;
            }
            base64 += text;
            // The bound is the base64 length of the largest allowed bitmap: 4194304 / 3 * 4 + 4 =
            // 5592408, the encoded size of 4 MiB. Checking it as lines accumulate keeps the buffer
            // from growing past that.
            if (base64.size() > kMaxBitmapBytes / 3 * 4 + 4)
                fail(start, QStringLiteral("bitmap too large, at most %1 bytes").arg(kMaxBitmapBytes));
        }
        fail(start, QStringLiteral("bitmap not closed by </png>"));
    }

    // The picture that pushes a total over its limit is blamed, at its frame line.
    void addToFile(const SvgCounts &counts, int line)
    {
        m_inFile.elements += counts.elements;
        m_inFile.pathNumbers += counts.pathNumbers;
        m_inFile.textCharacters += counts.textCharacters;
        if (m_inFile.elements > kMaxElementsInFile)
            fail(line, QStringLiteral("too many elements in the file's pictures, at most %1").arg(kMaxElementsInFile));
        if (m_inFile.pathNumbers > kMaxPathNumbersInFile)
            fail(line,
                QStringLiteral("too many path numbers in the file's pictures, at most %1").arg(kMaxPathNumbersInFile));
        if (m_inFile.textCharacters > kMaxTextCharactersInFile)
            fail(line,
                QStringLiteral("too much text in the file's pictures, at most %1 characters")
                    .arg(kMaxTextCharactersInFile));
    }

    CharacterData finish()
    {
        // Everything outside bitmap blocks counts as text, blank and comment lines included.
        if (m_total - m_bitmapBytes > CharacterFileReader::kMaxTextBytes)
            fail(m_line,
                QStringLiteral("more than %1 bytes of text besides the bitmaps")
                    .arg(CharacterFileReader::kMaxTextBytes));
        if (m_data.name.isEmpty() || m_data.width == 0)
            fail(m_line, QStringLiteral("name or size missing"));
        // The lookup ignores case, so an animation named "restpose" satisfies it.
        if (!m_data.animation(kRestPose))
            fail(m_line, QStringLiteral("no RestPose animation"));
        const qint64 pixels = qint64(m_data.width) * m_data.height;
        for (const PictureCost &cost : m_costs) {
            // The allowed work shrinks as the window grows. Doubling both width and height
            // quarters it, which the message shows as the limit divided by the pixel count.
            if (cost.work * pixels > kMaxSvgDrawingPixels)
                fail(cost.line,
                    QStringLiteral("%1: picture too costly to draw at %2 x %3: %4 elements, at most %5")
                        .arg(cost.frame)
                        .arg(m_data.width)
                        .arg(m_data.height)
                        .arg(cost.work)
                        .arg(kMaxSvgDrawingPixels / pixels));
            // fills counts how many times the picture covers the window, so multiplying by the
            // window's pixels gives the pixels painted.
            if (cost.fills * qreal(pixels) > qreal(kMaxSvgFillPixels))
                fail(cost.line,
                    QStringLiteral("%1: picture too costly to fill at %2 x %3: it covers the window %4 times over, "
                                   "at most %5 (a gradient counts %6 times, an outline %7 times, text %8 times)")
                        .arg(cost.frame)
                        .arg(m_data.width)
                        .arg(m_data.height)
                        .arg(qRound(cost.fills))
                        .arg(kMaxSvgFillPixels / pixels)
                        .arg(kGradientFillCost)
                        .arg(kOutlineCost)
                        .arg(kTextCost));
        }
        for (std::size_t a = 0; a < m_data.animations.size(); ++a) {
            const Animation &animation = m_data.animations[a];
            if (animation.frames.empty())
                fail(m_line, QStringLiteral("animation %1 has no frame").arg(animation.name));
            const int count = static_cast<int>(animation.frames.size());
            for (std::size_t f = 0; f < animation.frames.size(); ++f) {
                Frame &frame = m_data.animations[a].frames[f];
                // With 3 frames, the last frame's default next of 3 becomes rest, as does an
                // explicit next=3; next=5 fails at that frame's line.
                if (frame.next == count)
                    frame.next = Frame::kRest;
                else if (frame.next > count)
                    fail(m_nextTargets[a][f].second, QStringLiteral("next frame out of range"));
                // Checked here rather than in readFrame because a sound line may come after the
                // frames that use it.
                if (!frame.sound.isEmpty() && !m_data.sound(frame.sound))
                    fail(m_nextTargets[a][f].second, QStringLiteral("unknown sound"));
            }
        }
        // Moves the data out; the parser is not used after this.
        return std::move(m_data);
    }

    QList<QByteArray> m_lines;
    // Size of the whole content, including bitmap blocks.
    qint64 m_total = 0;
    // The lines of bitmaps, and the pixels they hold.
    qint64 m_bitmapBytes = 0;
    qint64 m_bitmapPixels = 0;
    // Index of the next unread line; m_line is the 1-based number of the line read last.
    qsizetype m_index = 0;
    int m_line = 0;
    QList<QByteArray> m_words;
    CharacterData m_data;
    bool m_hasVoice = false;
    // For each animation and each of its frames, the successor as written and the frame's line
    // number.
    std::vector<std::vector<std::pair<int, int>>> m_nextTargets;
    int m_frames = 0;
    // What the pictures read so far hold together.
    SvgCounts m_inFile;
    // What each picture costs, weighed once the size is known.
    struct PictureCost
    {
        int line = 0;
        QString frame;
        int work = 0;
        qreal fills = 0;
    };
    std::vector<PictureCost> m_costs;
};

} // namespace

// Opening with O_NONBLOCK keeps open() from waiting on a FIFO with no writer. fstat then refuses
// anything that is not a regular file before any byte is read.
CharacterData CharacterFileReader::readFile(const QString &path)
{
    // Opened without waiting, so that a FIFO or device in a character's place cannot hold the program up;
    // only a regular file is read.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw PlatformError("cannot open character file " + path.toStdString());
    // Zero-initialised before fstat fills it.
    struct stat info
    {
    };
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        throw PlatformError("not a regular file: " + path.toStdString());
    }
    QFile file;
    // After a successful open, the QFile owns the descriptor and closes it when destroyed. Only on
    // failure is it closed by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw PlatformError("cannot open character file " + path.toStdString());
    }
    if (file.size() > kMaxFileBytes)
        throw PlatformError("character file too large: " + path.toStdString());
    // Reading one byte beyond the limit lets read() catch a file that grew after the size check.
    return read(file.read(kMaxFileBytes + 1));
}

CharacterData CharacterFileReader::read(const QByteArray &content)
{
    // Checked again here for content given directly rather than through readFile.
    if (content.size() > kMaxFileBytes)
        throw PlatformError("character file too large");
    // A NUL byte anywhere marks the content as not text.
    if (content.contains('\0'))
        throw PlatformError("character file is not text");
    return Parser(content).parse();
}

} // namespace ombrel::linux_platform
