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
    m_icon.setMenuItemEnabled(MenuItem::mnuEjectCD, false);
    m_icon.setMenuItemEnabled(MenuItem::mnuCloseCD, false);
    m_icon.setMenuItemEnabled(MenuItem::mnuPlayVCD, false);
}

void IconMenu::onIconMessage(int mouseMessage)
{
    m_context.dispatch("tray", [&] {
        frmMain &main = m_main;
        switch (mouseMessage) {
        case kLeftButtonUp:
            main.SelectTab(0);
            main.ShowWindow();
            main.FocusWindow();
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
    m_context.dispatch("menu", [&] { MenuCommand(item); });
}

void IconMenu::MenuCommand(MenuItem item)
{
    frmMain &main = m_main;
    switch (item) {
    case MenuItem::mnuAbout:
        main.ShowWindow();
        main.FocusWindow();
        main.SelectTab(5);
        break;
    case MenuItem::mnuHelp:
        main.ShowHelp();
        break;
    case MenuItem::mnuEjectCD:
        m_vcd.CDTrayDoor(true);
        break;
    case MenuItem::mnuCloseCD:
        m_vcd.CDTrayDoor(false);
        break;
    case MenuItem::mnuShutdown:
        m_alarm.MenuShutdown();
        break;
    case MenuItem::mnuReboot:
        m_alarm.MenuReboot();
        break;
    case MenuItem::mnuShowAssistant:
        m_options.setValue(Control::chkShowAssistant, 1);
        break;
    case MenuItem::mnuHideAssistant:
        m_options.setValue(Control::chkShowAssistant, 0);
        break;
    case MenuItem::mnuPlayVCD:
        m_vcd.PlayVCDFile();
        break;
    case MenuItem::mnuSpeakTime:
        m_assistant.SpeakTimeAction();
        break;
    case MenuItem::mnuOptions:
        main.ShowWindow();
        main.FocusWindow();
        main.SelectTab(0);
        main.FocusWindow();
        break;
    case MenuItem::mnuExit:
        main.ExitProgram();
    }
}

} // namespace ombrel
