/*
 * Translates the English texts the core logic produces into the installed language, looking each
 * one up under a single translation context. A text is first compared word for word with a fixed
 * list. Failing that, it is matched against frames, which are sentences with %1 or %2 where values
 * go, each compiled once into an anchored pattern. The captured values are translated in turn and
 * put into the translated frame, and a frame with a full-hour form turns a recognised hour phrase
 * into that form with the hour as its count. coreTextSources lists the same strings for extraction
 * and tests, and voiceLanguage reads the speaking voice from a separate context.
 */
#include "platform/linux/language/CoreTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <optional>
#include <vector>

namespace ombrel::linux_platform {

namespace {

// Every lookup here uses this context, so it has to stay the same as the "Ombrel" written in each
// QT_TRANSLATE_NOOP below, or the extracted entries and the lookups would not meet.
constexpr const char *kContext = "Ombrel";

// The texts the logic passes as they stand.
constexpr std::array kTexts = {
    QT_TRANSLATE_NOOP("Ombrel", "Error in Finding Assistant"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Loading Assistant"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Show or Hide Assistant"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Sound Effect"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Agent Position"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Speak"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Speaking Time"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Add or Remove Animation"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in animating assistant"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Stopping Agent"),
    QT_TRANSLATE_NOOP("Ombrel", "Error in Saving Settings"),
    QT_TRANSLATE_NOOP("Ombrel", "Help cannot be shown: no web browser could open it."),
    QT_TRANSLATE_NOOP("Ombrel", "Are you sure, you want to shutdown your system?"),
    QT_TRANSLATE_NOOP("Ombrel", "Are you sure, you want to reboot your system?"),
    QT_TRANSLATE_NOOP("Ombrel", "Do u want load default settings?"),
    QT_TRANSLATE_NOOP("Ombrel", "Alert Message"),
    QT_TRANSLATE_NOOP("Ombrel", "Can Not Eject CD ROM, because VCD is still playing in your computer."),
    QT_TRANSLATE_NOOP("Ombrel", "Can not eject CD ROM, because VCD is still playing in your computer."),
    QT_TRANSLATE_NOOP("Ombrel", "CD tray is already closed."),
    QT_TRANSLATE_NOOP("Ombrel", "Unable to find CD drive in your computer."),
    QT_TRANSLATE_NOOP("Ombrel", "Ejecting CD Tray"),
    QT_TRANSLATE_NOOP("Ombrel", "Closing CD Tray"),
    QT_TRANSLATE_NOOP("Ombrel", "No Windows Media Player is found in your computer to play."),
    QT_TRANSLATE_NOOP("Ombrel", "Playing in Windows Media Player."),
    QT_TRANSLATE_NOOP("Ombrel", "VCD is not inserted in CD ROM drive"),
    QT_TRANSLATE_NOOP("Ombrel", "VCD is not inserted in CD-ROM drive"),
    QT_TRANSLATE_NOOP("Ombrel", "Please Enter a Valid Time"),
    QT_TRANSLATE_NOOP("Ombrel", "One minute before shut down"),
    QT_TRANSLATE_NOOP("Ombrel", "One minute before shutdown"),
    QT_TRANSLATE_NOOP("Ombrel", "One minute before re boot"),
    QT_TRANSLATE_NOOP("Ombrel", "One minute before reboot"),
    QT_TRANSLATE_NOOP("Ombrel", "One minute before opening application"),
    QT_TRANSLATE_NOOP("Ombrel", "Shutting down your system now."),
    QT_TRANSLATE_NOOP("Ombrel", "Re booting your system now."),
    QT_TRANSLATE_NOOP("Ombrel", "Rebooting your system now."),
    QT_TRANSLATE_NOOP("Ombrel", "Opening application now."),
    QT_TRANSLATE_NOOP("Ombrel", "The application"),
    // The greeting a new profile holds: said in the language until the user writes another.
    QT_TRANSLATE_NOOP("Ombrel", "Welcome to ombrel 1.0"),
    QT_TRANSLATE_NOOP("Ombrel", "Click Here To Disable Timer"),
    QT_TRANSLATE_NOOP("Ombrel", "Click Here To Enable Timer"),
    QT_TRANSLATE_NOOP("Ombrel", "Status: CD-ROM is not found in your system"),
    QT_TRANSLATE_NOOP("Ombrel", "&Help"),
    QT_TRANSLATE_NOOP("Ombrel", "&Exit"),
    QT_TRANSLATE_NOOP("Ombrel", "&Options"),
    QT_TRANSLATE_NOOP("Ombrel", "&Play VCD"),
    QT_TRANSLATE_NOOP("Ombrel", "&Close CD Tray"),
    QT_TRANSLATE_NOOP("Ombrel", "E&ject CD Tray"),
    QT_TRANSLATE_NOOP("Ombrel", "&SpeakTime"),
};

// A sentence the logic builds around values, and the sentence a full hour makes of it (or none).
struct Frame
{
    // The English frame that incoming text is matched against; it is also the key its translation
    // is found under.
    const char *source;
    // Null when the frame has no full-hour form; otherwise a %n source that is looked up with the
    // hour as n, so a translation can choose its plural form.
    const char *fullHour;
};

// The longer of two frames that begin alike comes first.
constexpr std::array kFrames = {
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Today is %1"), nullptr },
    Frame {
        QT_TRANSLATE_NOOP("Ombrel", "Time now is %1"), QT_TRANSLATE_NOOP("Ombrel", "Time now is %n hundred hours") },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Time Now is : %1"), "Time now is %n hundred hours" },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Timer is set. at %1"),
        QT_TRANSLATE_NOOP("Ombrel", "Timer is set at %n hundred hours") },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Timer is set at : %1"), "Timer is set at %n hundred hours" },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Status : No CD is inserted in %1 drive."), nullptr },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Status : Data Or Audio CD is inserted in %1 drive."), nullptr },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Status : Video CD is inserted in %1 drive."), nullptr },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "A data CD is detected in %1 drive"), nullptr },
    Frame {
        QT_TRANSLATE_NOOP("Ombrel", "A video CD is detected in %1 drive. Playing in Windows Media Player."), nullptr },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "A video CD is detected in %1 drive."), nullptr },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Your system shuts down at %1."), nullptr },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "Your system restarts at %1."), nullptr },
    Frame { QT_TRANSLATE_NOOP("Ombrel", "%1 opens at %2."), nullptr },
};

// An n of -1 passes no count; with a count, %n in the translation is filled with it. Without a
// translation, Qt hands back the source text itself, which the caller compares against.
QString translated(const char *source, int n = -1)
{
    return QCoreApplication::translate(kContext, source, nullptr, n);
}

// The frame as a pattern: its words as they stand, each value any text.
QRegularExpression framePattern(const QString &source)
{
    // The result is the frame's literal words escaped, with each placeholder replaced by a greedy
    // (.+). For example, "%1 opens at %2." becomes roughly ^(.+) opens at (.+)\.$, with the fixed
    // words escaped.
    QString pattern = QStringLiteral("^");
    qsizetype at = 0;
    // Only %1 and %2 become captures; any other % sequence in a frame stays literal text.
    static const QRegularExpression place(QStringLiteral("%[12]"));
    for (QRegularExpressionMatchIterator it = place.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pattern += QRegularExpression::escape(source.mid(at, match.capturedStart() - at)) + QStringLiteral("(.+)");
        at = match.capturedEnd();
    }
    // Both ends are anchored, so a frame only matches a whole text and never a sentence inside a
    // longer one. DotMatchesEverythingOption lets a value run across line breaks.
    return QRegularExpression(pattern + QRegularExpression::escape(source.mid(at)) + QLatin1Char('$'),
        QRegularExpression::DotMatchesEverythingOption);
}

// The hour of a full-hour phrase, as said ("O7hundread hours") or shown ("0700 hours").
std::optional<int> fullHour(const QString &value)
{
    // Accepts an optional leading O, one or two digits and the phrase, as in "O19hundread hours"
    // giving 19.
    static const QRegularExpression said(QStringLiteral(R"(^O?([0-9]{1,2})hundread hours$)"));
    // Requires two digits followed by 00, so "1400 hours" gives 14, but "1430 hours" matches
    // neither pattern and yields nothing.
    static const QRegularExpression shown(QStringLiteral(R"(^([0-9]{2})00 hours$)"));
    QRegularExpressionMatch match = said.match(value);
    if (!match.hasMatch())
        match = shown.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    // An hour above 23, as in "2500 hours", is refused, so the caller falls back to the ordinary
    // frame with the value left as text.
    return hour <= 23 ? std::optional<int>(hour) : std::nullopt;
}

} // namespace

QString translatedCoreText(const QString &english)
{
    // An empty text comes back at once, without any lookup.
    if (english.isEmpty())
        return english;
    // The comparison is exact, case and punctuation included, which is why kTexts keeps separate
    // entries for spellings that differ only in case, spacing or a hyphen.
    for (const char *text : kTexts) {
        if (english == QLatin1String(text))
            return translated(text);
    }
    // The patterns are built once, on the first call, in kFrames order, so patterns[i] always
    // belongs to kFrames[i].
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> made;
        made.reserve(kFrames.size());
        for (const Frame &frame : kFrames)
            made.push_back(framePattern(QString::fromLatin1(frame.source)));
        return made;
    }();
    // The first frame whose pattern matches decides; a text that matches none is not treated as a
    // frame.
    for (std::size_t i = 0; i < kFrames.size(); ++i) {
        const Frame &frame = kFrames[i];
        const QString source = QString::fromLatin1(frame.source);
        const QRegularExpressionMatch match = patterns[i].match(english);
        if (!match.hasMatch())
            continue;
        const QString sentence = translated(frame.source);
        // Untranslated, the logic's own words stand, as they were.
        if (sentence == source)
            return english;
        // Example: "Time now is 1400 hours" matches "Time now is %1" and captures "1400 hours".
        // fullHour gives 14, so the result is the translation of "Time now is %n hundred hours"
        // with n = 14. The "Time Now is : %1" and "Timer is set at : %1" frames name the same
        // full-hour source as their neighbours, so both spellings arrive at one translated
        // sentence.
        if (frame.fullHour) {
            if (const std::optional<int> hour = fullHour(match.captured(1)))
                return translated(frame.fullHour, *hour);
        }
        // A value that is itself a known text, such as "The application" in "%1 opens at %2.", is
        // translated too, and any other value comes back unchanged. Every frame has literal words,
        // so each capture is shorter than the text and the recursion ends.
        const QString first = translatedCoreText(match.captured(1));
        // Only the frame with %2 has a second capture; every other frame fills its one place.
        return match.lastCapturedIndex() == 1 ? sentence.arg(first)
                                              : sentence.arg(first, translatedCoreText(match.captured(2)));
    }
    // Neither a listed text nor any frame matched: the text is not the logic's own and stays as it
    // is.
    return english;
}

std::string translatedCoreText(const std::string &english)
{
    // Converts through UTF-8 both ways, so non-Latin translations survive the round trip.
    return translatedCoreText(QString::fromStdString(english)).toStdString();
}

QStringList coreTextSources()
{
    // The order is kTexts, then each frame followed by its full-hour source. A full-hour source
    // shared by two frames is added only for the first of them, so no entry appears twice.
    QStringList sources;
    for (const char *text : kTexts)
        sources << QString::fromLatin1(text);
    for (const Frame &frame : kFrames) {
        sources << QString::fromLatin1(frame.source);
        if (frame.fullHour && !sources.contains(QLatin1String(frame.fullHour)))
            sources << QString::fromLatin1(frame.fullHour);
    }
    return sources;
}

// The translator supplies the voice name as the translation of "en" in the "Voice" context, so a
// catalogue without that entry leaves "en".
QString voiceLanguage()
{
    //: The espeak-ng voice (language) that speaks this translation, as espeak-ng names it: "de", "fr", "es".
    const QString voice = QCoreApplication::translate("Voice", "en");
    // Untranslated, a character speaks with whatever voice its file names.
    return voice == QLatin1String("en") ? QString() : voice;
}

} // namespace ombrel::linux_platform
