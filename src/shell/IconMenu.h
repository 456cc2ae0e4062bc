#pragma once

#include "platform/NotificationIcon.h"

namespace ombrel {

class Ombrel;

// The notification-area icon: adding and removing it, its mouse messages and the popup menu's commands.
class IconMenu final : private NotificationIconEvents
{
public:
    explicit IconMenu(Ombrel &app);

    // Adds (true) or deletes (false) the icon.
    void TrayIcon(bool add);
    // Runs a menu item's command, as choosing it in the popup menu does.
    void MenuCommand(MenuItem item);

private:
    void onIconMessage(int mouseMessage) override;
    void onMenuCommand(MenuItem item) override;

    Ombrel &m_app;
};

} // namespace ombrel
