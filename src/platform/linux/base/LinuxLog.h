#pragma once

#include "platform/Log.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTick)
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
Q_DECLARE_LOGGING_CATEGORY(lcCharacter)
Q_DECLARE_LOGGING_CATEGORY(lcCd)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcProcess)
Q_DECLARE_LOGGING_CATEGORY(lcAlarm)
Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace ombrel::linux_platform {

// The logic's diagnostics as Qt logging categories "ombrel.tick", "ombrel.speech", ..., off unless
// QT_LOGGING_RULES switches them on (for example "ombrel.*.debug=true").
class LinuxLog final : public Log
{
public:
    bool enabled(LogCategory category) const override;
    void write(LogCategory category, const std::string &line) override;
    static const QLoggingCategory &category(LogCategory category);
};

} // namespace ombrel::linux_platform
