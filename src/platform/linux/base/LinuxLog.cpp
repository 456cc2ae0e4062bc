/*
 * Defines eight logging categories that show warnings and above unless rules enable debug. It maps
 * each LogCategory onto one of them, so enabled and write consult the same category.
 */
#include "platform/linux/base/LinuxLog.h"

Q_LOGGING_CATEGORY(lcTick, "ombrel.tick", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSpeech, "ombrel.speech", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCharacter, "ombrel.character", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCd, "ombrel.cd", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "ombrel.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcProcess, "ombrel.process", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarm, "ombrel.alarm", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShell, "ombrel.shell", QtWarningMsg)

namespace ombrel::linux_platform {

const QLoggingCategory &LinuxLog::category(LogCategory category)
{
    switch (category) {
    case LogCategory::Tick:
        return lcTick();
    case LogCategory::Speech:
        return lcSpeech();
    case LogCategory::Character:
        return lcCharacter();
    case LogCategory::Cd:
        return lcCd();
    case LogCategory::Settings:
        return lcSettings();
    case LogCategory::Process:
        return lcProcess();
    case LogCategory::Alarm:
        return lcAlarm();
    case LogCategory::Shell:
        // Shell, and any value not listed, falls through to the shell category.
        break;
    }
    return lcShell();
}

bool LinuxLog::enabled(LogCategory which) const
{
    return category(which).isDebugEnabled();
}

void LinuxLog::write(LogCategory which, const std::string &line)
{
    // noquote prints the line without added quotes.
    qCDebug(category(which)).noquote() << QString::fromStdString(line);
}

} // namespace ombrel::linux_platform
