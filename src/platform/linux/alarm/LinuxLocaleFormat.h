#pragma once

#include "platform/LocaleFormat.h"

#include <QLocale>
#include <QString>

namespace ombrel::linux_platform {

// Times and dates in a locale's formats. The time is its long format without the time-zone name, so
// that it shows the seconds and reads back to the same time of day.
class LinuxLocaleFormat final : public LocaleFormat
{
public:
    explicit LinuxLocaleFormat(const QLocale &locale);

    std::string timeText(const LocalDateTime &when) const override;
    std::string longDateText(const LocalDateTime &when) const override;
    // Accepts clock text and 24-hour times ("7:30", "07:30:00"), 12-hour times ("7:30 PM", "7:30:15 am")
    // and the locale's own long and short time formats; nothing else, dates included.
    std::optional<TimeOfDay> parseTime(const std::string &text) const override;

    // A time format with its time-zone fields (and the blanks they leave) taken out.
    static QString withoutTimeZone(const QString &format);

private:
    QLocale m_locale;
    QString m_timeFormat;
};

} // namespace ombrel::linux_platform
