/*
 * Formats times and dates for the logic with the system locale through QLocale, times in the short
 * format and dates in the long one, and reads typed times in the H:m:s form. makeLocaleFormat
 * gives the caller a new, owned instance.
 */
#include "platform/linux/Factories.h"

#include <QLocale>
#include <QTime>

namespace ombrel::linux_platform {

namespace {

// Stand-in until the real one is built.
class BasicLocale final : public LocaleFormat {
public:
    std::string timeText(const LocalDateTime &when) const override
    {
        return QLocale::system().toString(QTime(when.hour, when.minute, when.second), QLocale::ShortFormat).toStdString();
    }
    std::string longDateText(const LocalDateTime &when) const override
    {
        return QLocale::system().toString(QDate(when.year, when.month, when.day), QLocale::LongFormat).toStdString();
    }
    std::optional<TimeOfDay> parseTime(const std::string &text) const override
    {
        // The text is trimmed first. Each field may have one or two digits, so "7:5:0" gives
        // 07:05:00, while "07:05" without seconds, or an hour of 24, gives nothing.
        const QTime time = QTime::fromString(QString::fromStdString(text).trimmed(), QStringLiteral("H:m:s"));
        if (!time.isValid())
            return std::nullopt;
        return TimeOfDay{time.hour(), time.minute(), time.second()};
    }
};

} // namespace

std::unique_ptr<LocaleFormat> makeLocaleFormat()
{
    return std::make_unique<BasicLocale>();
}

} // namespace ombrel::linux_platform
