/*
 * Builds the Linux options and about windows; the options widget's address is taken before the
 * window is moved into the returned parts.
 */
#include "platform/linux/Factories.h"
#include "platform/linux/windows/LinuxAboutWindow.h"
#include "platform/linux/windows/LinuxOptionsWindow.h"

namespace ombrel::linux_platform {

OptionsWindowParts makeOptionsWindow()
{
    auto window = std::make_unique<LinuxOptionsWindow>();
    QWidget *const owner = &window->widget();
    return { std::move(window), owner };
}

std::unique_ptr<AboutWindow> makeAboutWindow()
{
    return std::make_unique<LinuxAboutWindow>();
}

} // namespace ombrel::linux_platform
