/*
 * Turns the notification icon's clicks and the popup menu's choices into actions on the window,
 * the CD player, the alarm, the assistant and the options, each run inside the context's dispatch.
 * menuCommand is public so that service requests and a second start can run the same commands as
 * the menu.
 */
#include "shell/IconMenu.h"

namespace ombrel {

IconMenu::IconMenu(Context &context, OptionsState &options, frmMain &main, modAssistant &assistant, modVCDPlay &vcd,
    modTimer &alarm, NotificationIcon &icon)
    : m_context(context)
    , m_options(options)
    , m_main(main)
    , m_assistant(assistant)
    , m_vcd(vcd)
    , m_alarm(alarm)
    , m_icon(icon)
{
    m_icon.setEventHandler(this);
    // The CD items start disabled when the menu is built.
    m_icon.setMenuItemEnabled(MenuItem::mnuEjectCD, false);
    m_icon.setMenuItemEnabled(MenuItem::mnuCloseCD, false);
    m_icon.setMenuItemEnabled(MenuItem::mnuPlayVCD, false);
}

void IconMenu::onIconMessage(int mouseMessage)
{
    m_context.dispatch("icon", [&] {
        frmMain &main = m_main;
        switch (mouseMessage) {
        // Only button-up messages act: a left click opens the options window on its first tab.
        case kLeftButtonUp:
            main.selectTab(0);
            main.showWindow();
            main.focusWindow();
            break;
        case kRightButtonUp:
            m_icon.popupMenu();
            break;
        default:
            break;
        }
    });
}

void IconMenu::onMenuCommand(MenuItem item)
{
    m_context.dispatch("menu", [&] { menuCommand(item); });
}

void IconMenu::menuCommand(MenuItem item)
{
    frmMain &main = m_main;
    switch (item) {
    case MenuItem::mnuAbout:
        main.showWindow();
        main.focusWindow();
        main.selectTab(5);
        break;
    case MenuItem::mnuHelp:
        main.showHelp();
        break;
    case MenuItem::mnuEjectCD:
        m_vcd.CDTrayDoor(true);
        break;
    case MenuItem::mnuCloseCD:
        m_vcd.CDTrayDoor(false);
        break;
    case MenuItem::mnuShutdown:
        m_alarm.menuShutdown();
        break;
    case MenuItem::mnuReboot:
        m_alarm.menuReboot();
        break;
    case MenuItem::mnuShowAssistant:
        // Sets the option instead of showing the character directly, so the option's change
        // handling runs as it does for a click on the checkbox.
        m_options.setValue(Control::chkShowAssistant, 1);
        break;
    case MenuItem::mnuHideAssistant:
        m_options.setValue(Control::chkShowAssistant, 0);
        break;
    case MenuItem::mnuPlayVCD:
        m_vcd.PlayVCDFile();
        break;
    case MenuItem::mnuSpeakTime:
        m_assistant.speakTimeAction();
        break;
    case MenuItem::mnuOptions:
        main.showWindow();
        main.focusWindow();
        main.selectTab(0);
        main.focusWindow();
        break;
    // ExitProgram throws ProgramEnded, so this case never returns.
    case MenuItem::mnuExit:
        main.ExitProgram();
    }
}

} // namespace ombrel
