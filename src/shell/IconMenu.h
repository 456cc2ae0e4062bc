#pragma once

#include "alarm/modTimer.h"
#include "assistant/modAssistant.h"
#include "cd/modVCDPlay.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "platform/NotificationIcon.h"
#include "shell/frmMain.h"

namespace ombrel {

// The notification icon's mouse messages and the popup menu's commands.
class IconMenu final : private NotificationIconEvents
{
public:
    IconMenu(Context &context, OptionsState &options, frmMain &main, modAssistant &assistant, modVCDPlay &vcd,
        modTimer &alarm, NotificationIcon &icon);

    // Runs a menu item's command, as choosing it in the popup menu does.
    void menuCommand(MenuItem item);

private:
    void onIconMessage(int mouseMessage) override;
    void onMenuCommand(MenuItem item) override;

    Context &m_context;
    OptionsState &m_options;
    frmMain &m_main;
    modAssistant &m_assistant;
    modVCDPlay &m_vcd;
    modTimer &m_alarm;
    NotificationIcon &m_icon;
};

} // namespace ombrel
