#include "platform/linux/Factories.h"

namespace ombrel::linux_platform {

namespace {

// Stand-ins until the real ones are built. Shutting down does nothing here on purpose.
class NullSystemActions final : public SystemActions {
public:
    void shutdown() override {}
    void reboot() override {}
};

} // namespace

std::unique_ptr<SystemActions> makeSystemActions()
{
    return std::make_unique<NullSystemActions>();
}

} // namespace ombrel::linux_platform
