#include "platform/linux/Factories.h"

#include <QLocale>
#include <QTime>

namespace ombrel::linux_platform {

namespace {

// Stand-ins until the real ones are built. Shutting down does nothing here on purpose.
class NullSystemActions final : public SystemActions {
public:
    void shutdown() override {}
    void reboot() override {}
};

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
        const QTime time = QTime::fromString(QString::fromStdString(text).trimmed(), QStringLiteral("H:m:s"));
        if (!time.isValid())
            return std::nullopt;
        return TimeOfDay{time.hour(), time.minute(), time.second()};
    }
};

} // namespace

std::unique_ptr<SystemActions> makeSystemActions()
{
    return std::make_unique<NullSystemActions>();
}

std::unique_ptr<LocaleFormat> makeLocaleFormat()
{
    return std::make_unique<BasicLocale>();
}

} // namespace ombrel::linux_platform
