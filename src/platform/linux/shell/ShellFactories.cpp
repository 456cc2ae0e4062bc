/*
 * Builds the Qt notification icon, options window, about window and lifecycle, each returned
 * behind its platform interface.
 */
#include "platform/linux/Factories.h"
#include "platform/linux/shell/LinuxLifecycle.h"
#include "platform/linux/shell/QtAboutWindow.h"
#include "platform/linux/shell/QtNotificationIcon.h"
#include "platform/linux/shell/QtOptionsWindow.h"

namespace ombrel::linux_platform {

std::unique_ptr<NotificationIcon> makeNotificationIcon()
{
    return std::make_unique<QtNotificationIcon>(QDBusConnection::sessionBus());
}

OptionsWindowParts makeOptionsWindow()
{
    auto window = std::make_unique<QtOptionsWindow>();
    // The widget's address is taken before window is moved into the result, since window is empty
    // after the move.
    QWidget *const owner = &window->widget();
    return { std::move(window), owner };
}

std::unique_ptr<AboutWindow> makeAboutWindow()
{
    return std::make_unique<QtAboutWindow>();
}

std::unique_ptr<Lifecycle> makeLifecycle(SingleInstance *instance)
{
    return std::make_unique<LinuxLifecycle>(instance);
}

} // namespace ombrel::linux_platform
