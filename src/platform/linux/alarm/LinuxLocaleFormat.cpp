/*
 * Formats times and long dates with a QLocale and parses typed times back into hour, minute and
 * second. The constructor computes the time format once, as the locale's long format with its
 * time-zone fields stripped by withoutTimeZone. parseTime tries, in order, a fixed 24-hour form, a
 * fixed 12-hour form with am or pm, and then the locale's long and short formats. The locale
 * formats are tried on both the trimmed text and the blank-normalised text, and the first valid
 * time wins.
 */
#include "platform/linux/alarm/LinuxLocaleFormat.h"

#include "platform/linux/Factories.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace ombrel::linux_platform {

namespace {

std::optional<TimeOfDay> timeOfDay(int hour, int minute, int second)
{
    // Shared range check for both fixed forms; "24:00" or "7:60" gives nothing.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return TimeOfDay { hour, minute, second };
}

// Trims the text and makes every run of blanks (no-break ones included) one plain space.
QString normalizedBlanks(const QString &text)
{
    QString plain = text;
    // Turns no-break and narrow no-break spaces into plain spaces, so that text with locale blanks
    // matches the fixed patterns.
    plain.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    return plain.simplified();
}

// "7:30", "7:30:0", "07:30:00", "19:30".
std::optional<TimeOfDay> parseTwentyFourHour(const QString &text)
{
    // One or two digits for each field, with the seconds optional. An absent seconds capture is
    // empty, and toInt reads it as 0, so "7:30" gives 7, 30, 0.
    static const QRegularExpression form(QStringLiteral(R"(^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return timeOfDay(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

// "7:30 PM", "7:30:15 am", "12:05 a.m.", "7:30PM"; the hour runs from 1 to 12.
std::optional<TimeOfDay> parseTwelveHour(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))? ?([ap])\.?m\.?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    if (hour < 1 || hour > 12)
        return std::nullopt;
    const bool afternoon = match.captured(4).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
    // hour % 12 turns 12 into 0, and the afternoon adds 12. So "12:05 a.m." gives 0:05, "12:05
    // p.m." gives 12:05 and "7:30 PM" gives 19:30.
    return timeOfDay(hour % 12 + (afternoon ? 12 : 0), match.captured(2).toInt(), match.captured(3).toInt());
}

} // namespace

LinuxLocaleFormat::LinuxLocaleFormat(const QLocale &locale)
    : m_locale(locale)
    , m_timeFormat(withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
{
}

// Removes every unquoted 't'. Each apostrophe switches quoting on or off, so literal text in
// quotes keeps its t's. For example, "HH:mm:ss t" becomes "HH:mm:ss"; simplified then drops the
// blank left behind.
QString LinuxLocaleFormat::withoutTimeZone(const QString &format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            kept += c;
    }
    return kept.simplified();
}

std::string LinuxLocaleFormat::timeText(const LocalDateTime &when) const
{
    return m_locale.toString(QTime(when.hour, when.minute, when.second), m_timeFormat).toStdString();
}

std::string LinuxLocaleFormat::longDateText(const LocalDateTime &when) const
{
    return m_locale.toString(QDate(when.year, when.month, when.day), QLocale::LongFormat).toStdString();
}

std::optional<TimeOfDay> LinuxLocaleFormat::parseTime(const std::string &text) const
{
    const QString given = QString::fromStdString(text).trimmed();
    const QString plain = normalizedBlanks(given);
    if (plain.isEmpty())
        return std::nullopt;
    if (auto time = parseTwentyFourHour(plain))
        return time;
    if (auto time = parseTwelveHour(plain))
        return time;
    // The locale's own forms, as it writes them and with plain blanks.
    const QString formats[] = { m_timeFormat, withoutTimeZone(m_locale.timeFormat(QLocale::ShortFormat)) };
    for (const QString &format : formats) {
        // The text as typed may still hold the locale's own no-break blanks, which its format
        // expects, so both versions are tried.
        for (const QString &candidate : { given, plain }) {
            const QTime time = m_locale.toTime(candidate, format);
            if (time.isValid())
                return TimeOfDay { time.hour(), time.minute(), time.second() };
        }
    }
    return std::nullopt;
}

std::unique_ptr<LocaleFormat> makeLocaleFormat()
{
    // Follows the user's system locale.
    return std::make_unique<LinuxLocaleFormat>(QLocale::system());
}

} // namespace ombrel::linux_platform
