#include "platform/linux/Factories.h"
#include "platform/linux/windows/LinuxAboutWindow.h"
#include "platform/linux/windows/QtOptionsWindow.h"

namespace ombrel::linux_platform {

std::unique_ptr<OptionsWindow> makeOptionsWindow()
{
    return std::make_unique<QtOptionsWindow>();
}

QWidget *dialogOwner(OptionsWindow &window)
{
    auto *const options = dynamic_cast<QtOptionsWindow *>(&window);
    return options ? &options->widget() : nullptr;
}

std::unique_ptr<AboutWindow> makeAboutWindow()
{
    return std::make_unique<LinuxAboutWindow>();
}

} // namespace ombrel::linux_platform
