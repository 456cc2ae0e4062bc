#pragma once

#include "platform/TrayIcon.h"

namespace ombrel {

class Ombrel;

// The notification-area icon: adding and removing it, its mouse messages and the popup menu's commands.
class TrayMenu final : private TrayEvents
{
public:
    explicit TrayMenu(Ombrel &app);

    // Adds (true) or deletes (false) the icon.
    void TrayIcon(bool add);
    // Runs a menu item's command, as choosing it in the popup menu does.
    void MenuCommand(MenuItem item);

private:
    void onTrayMessage(int mouseMessage) override;
    void onMenuCommand(MenuItem item) override;

    Ombrel &m_app;
};

} // namespace ombrel
