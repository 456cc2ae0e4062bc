/*
 * Declares the Clock that reads the system time through Qt.
 */
#pragma once

#include "platform/Clock.h"

namespace ombrel::linux_platform {

class LinuxClock final : public Clock
{
public:
    std::int64_t nowMs() const override;
    LocalDateTime localNow() const override;
};

} // namespace ombrel::linux_platform
