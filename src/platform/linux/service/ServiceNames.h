#pragma once

#include "platform/SessionService.h"

#include <QString>

namespace ombrel::linux_platform {

// Where Ombrel answers on the session bus: the program's AppStream id, one object, one interface.
inline const QString kServiceName = QStringLiteral("io.github.ombrel.Ombrel");
inline const QString kServicePath = QStringLiteral("/io/github/ombrel/Ombrel");
inline const QString kServiceInterface = QStringLiteral("io.github.ombrel.Ombrel1");
// Said to callers whose request was left unanswered when Ombrel ended.
inline const QString kEndingError = QStringLiteral("io.github.ombrel.Ombrel1.Error.Ending");

// The D-Bus error for a refused request, and the one line that says it.
struct ServiceError
{
    QString name;
    QString message;
};
ServiceError serviceError(ServiceAnswer answer);

} // namespace ombrel::linux_platform
