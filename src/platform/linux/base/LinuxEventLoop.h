#pragma once

#include "platform/EventLoop.h"

namespace ombrel::linux_platform {

// Runs a nested Qt event loop until the deadline: it sleeps between events instead of polling.
class LinuxEventLoop final : public EventLoop
{
public:
    void runUntil(std::int64_t deadlineMs) override;
    void quit() override;

private:
    bool m_quitting = false;
};

} // namespace ombrel::linux_platform
