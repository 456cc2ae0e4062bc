#pragma once

namespace ombrel {

// Ends the session of the whole computer. Each call returns at once and reports nothing back.
class SystemActions
{
public:
    virtual ~SystemActions() = default;
    virtual void shutdown() = 0;
    virtual void reboot() = 0;
};

} // namespace ombrel
