#pragma once

#include "platform/SessionService.h"

#include <QByteArray>

namespace ombrel::linux_platform {

// Hands one request to the session's Ombrel over the session bus, for the command line: the bus starts
// Ombrel when its service file is installed; otherwise this starts it, detached, and waits for its name.
// Returns the exit status: 0 when Ombrel took the request, 1 when it could not be delivered or was
// refused, said in one line on standard error. text is the sentence for Say, as typed.
int sendServiceRequest(ServiceCall call, const QByteArray &text);

} // namespace ombrel::linux_platform
