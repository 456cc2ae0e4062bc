#pragma once

#include "platform/linux/instance/SingleInstance.h"

namespace ombrel::linux_platform {

// How a start goes on after claiming the session.
enum class ClaimResult
{
    // This start is the session's Ombrel.
    Run,
    // Another Ombrel runs and was asked to open its options window.
    OptionsOpened,
    // Another Ombrel runs (or holds the lock without answering); nothing was asked of it.
    Ended
};

// One Ombrel per session, by the single-instance lock and by the name on the session bus. True when this
// start is the one to run. A later start hands over through the lock as always; one that the bus started
// for a call asks the running one for nothing and waits until the name is owned, so that the call is
// delivered. A start that wins the lock but finds the name held (another Ombrel of this bus, whose lock
// lies elsewhere) asks that one to open its options window, as a second start does, and ends.
ClaimResult claimSession(SingleInstance &instance);

} // namespace ombrel::linux_platform
