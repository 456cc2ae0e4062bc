/*
 * Checks that the Linux locale format reads times of day typed in the usual forms and in each
 * locale's own short form, refuses everything else, and writes times and long dates in the
 * locale's long forms without a zone name. Most tests build a LinuxLocaleFormat from a named
 * QLocale; the last goes through the program's factory, which follows LC_ALL, so it only checks
 * something when run under one of the three locales it knows.
 */
#include "platform/linux/Factories.h"
#include "platform/linux/alarm/LinuxLocaleFormat.h"

#include <gtest/gtest.h>
#include <optional>

using namespace ombrel;
using ombrel::linux_platform::LinuxLocaleFormat;

namespace {

// Each of these locales must accept the same 24-hour and AM/PM spellings, whatever its own time
// pattern is.
const char *const kLocales[] = { "C", "en_US", "de_DE" };

std::optional<TimeOfDay> parsed(const char *locale, const std::string &text)
{
    return LinuxLocaleFormat(QLocale(QString::fromLatin1(locale))).parseTime(text);
}

// Always 12 December 2026, a Saturday by the expected texts; only the time fields change.
LocalDateTime at(int hour, int minute, int second)
{
    return LocalDateTime { 2026, 12, 12, hour, minute, second, 0 };
}

} // namespace

TEST(LocaleFormat, AcceptsTheCommonFormsInEveryLocale)
{
    const struct
    {
        const char *text;
        TimeOfDay time;
    } cases[] = {
        { "00:00:00", { 0, 0, 0 } },
        { "7:30:0", { 7, 30, 0 } },
        { "07:30:00", { 7, 30, 0 } },
        { "7:30", { 7, 30, 0 } },
        { "19:30", { 19, 30, 0 } },
        { "23:59:59", { 23, 59, 59 } },
        { " 7:30 ", { 7, 30, 0 } },
        { "7:30 PM", { 19, 30, 0 } },
        { "7:30 pm", { 19, 30, 0 } },
        { "7:30PM", { 19, 30, 0 } },
        { "7:30:15 AM", { 7, 30, 15 } },
        { "12:05 AM", { 0, 5, 0 } },
        { "12:05 PM", { 12, 5, 0 } },
        { "11:59 p.m.", { 23, 59, 0 } },
    };
    // Twelve o'clock is the AM/PM edge: "12:05 AM" must give hour 0 and "12:05 PM" hour 12, while
    // "7:30 PM" adds twelve to give 19.
    for (const char *locale : kLocales) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(locale) + " \"" + c.text + "\"");
            EXPECT_EQ(parsed(locale, c.text), c.time);
        }
    }
}

TEST(LocaleFormat, RefusesWhatIsNoTimeOfDay)
{
    // Out-of-range fields, an hour of 13 with PM, a lone hour, blank text, a date, a fourth field,
    // a sign, an empty field and a three-digit hour must all give nullopt.
    const char *const texts[] = { "abc", "25:00", "7:61", "", "   ", "24:00", "7", "7:30:60", "13:00 PM", "7:30 XM",
        "12/12/2026", "7:30:00:00", "-7:30", "7::30", "007:30" };
    for (const char *locale : kLocales) {
        for (const char *text : texts) {
            SCOPED_TRACE(std::string(locale) + " \"" + text + "\"");
            EXPECT_EQ(parsed(locale, text), std::nullopt);
        }
    }
}

TEST(LocaleFormat, TimeTextIsTheLongFormatWithoutZoneName)
{
    const struct
    {
        const char *locale;
        const char *evening;
        const char *date;
    } cases[] = {
        { "C", "19:05:09", "Saturday, 12 December 2026" },
        { "en_US", "7:05:09 PM", "Saturday, December 12, 2026" },
        { "de_DE", "19:05:09", "Samstag, 12. Dezember 2026" },
        { "fi_FI", "19.05.09", "lauantaina 12. joulukuuta 2026" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const LinuxLocaleFormat format { QLocale(QString::fromLatin1(c.locale)) };
        EXPECT_EQ(format.timeText(at(19, 5, 9)), c.evening);
        EXPECT_EQ(format.longDateText(at(19, 5, 9)), c.date);
    }
}

TEST(LocaleFormat, ReadsBackItsOwnTimeText)
{
    // Whatever timeText writes in a locale, parseTime in the same locale must read back as the
    // same time, midnight and noon included.
    for (const char *locale : { "C", "en_US", "de_DE", "fi_FI", "fr_CA", "ko_KR", "zh_CN", "ar_EG" }) {
        const LinuxLocaleFormat format { QLocale(QString::fromLatin1(locale)) };
        for (const TimeOfDay time :
            { TimeOfDay { 0, 0, 0 }, TimeOfDay { 7, 5, 9 }, TimeOfDay { 12, 0, 0 }, TimeOfDay { 23, 59, 59 } }) {
            const std::string text = format.timeText(at(time.hour, time.minute, time.second));
            SCOPED_TRACE(std::string(locale) + " \"" + text + "\"");
            EXPECT_EQ(format.parseTime(text), time);
        }
    }
}

TEST(LocaleFormat, AcceptsTheLocalesShortForm)
{
    EXPECT_EQ(parsed("fi_FI", "7.30"), (TimeOfDay { 7, 30, 0 }));
    EXPECT_EQ(parsed("fr_CA", "19 h 30"), (TimeOfDay { 19, 30, 0 }));
    // U+202F is the narrow no-break space some locale data puts before the AM/PM marker; it must
    // count as a blank.
    EXPECT_EQ(parsed("en_US", "7:30\u202fPM"), (TimeOfDay { 19, 30, 0 }));
}

TEST(LocaleFormat, ZoneFieldsAreTakenOut)
{
    // The zone field ("t" or "tttt") goes with the blank beside it, at either end, while a quoted
    // literal such as 'at' is kept although it holds a t.
    EXPECT_EQ(LinuxLocaleFormat::withoutTimeZone(QStringLiteral("HH:mm:ss t")), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(LinuxLocaleFormat::withoutTimeZone(QStringLiteral("t HH:mm:ss")), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(LinuxLocaleFormat::withoutTimeZone(QStringLiteral("h:mm:ss AP tttt")), QStringLiteral("h:mm:ss AP"));
    EXPECT_EQ(
        LinuxLocaleFormat::withoutTimeZone(QStringLiteral("HH 'h' mm 'at' ss t")), QStringLiteral("HH 'h' mm 'at' ss"));
}

// Run under LC_ALL=C, en_US.UTF-8 and de_DE.UTF-8: the program's factory follows the system locale.
TEST(SystemLocale, FollowsTheEnvironment)
{
    const QByteArray locale = qgetenv("LC_ALL");
    const struct
    {
        const char *lcAll;
        const char *evening;
        const char *date;
    } cases[] = {
        { "C", "19:05:09", "Saturday, 12 December 2026" },
        { "en_US.UTF-8", "7:05:09 PM", "Saturday, December 12, 2026" },
        { "de_DE.UTF-8", "19:05:09", "Samstag, 12. Dezember 2026" },
    };
    for (const auto &c : cases) {
        // Only the case matching LC_ALL runs and returns, so the skip is reached only when LC_ALL
        // is none of these.
        if (locale != c.lcAll)
            continue;
        const auto format = linux_platform::makeLocaleFormat();
        EXPECT_EQ(format->timeText(at(19, 5, 9)), c.evening);
        EXPECT_EQ(format->longDateText(at(19, 5, 9)), c.date);
        EXPECT_EQ(format->parseTime(c.evening), (TimeOfDay { 19, 5, 9 }));
        return;
    }
    GTEST_SKIP() << "no expectations for LC_ALL=" << locale.constData();
}
