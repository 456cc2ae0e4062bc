#include "shell/IconMenu.h"

#include "shell/Ombrel.h"

namespace ombrel {

IconMenu::IconMenu(Ombrel &app)
    : m_app(app)
{
    ombrel::NotificationIcon &tray = m_app.platform.icon;
    tray.setEventHandler(this);
    tray.setMenuItemEnabled(MenuItem::mnuEjectCD, false);
    tray.setMenuItemEnabled(MenuItem::mnuCloseCD, false);
    tray.setMenuItemEnabled(MenuItem::mnuPlayVCD, false);
}

void IconMenu::TrayIcon(bool add)
{
    if (add)
        m_app.platform.icon.add(kTitle);
    else
        m_app.platform.icon.remove();
}

void IconMenu::onIconMessage(int mouseMessage)
{
    m_app.dispatch("tray", [&] {
        frmMain &main = m_app.main;
        switch (mouseMessage) {
        case kLeftButtonUp:
            main.SelectTab(0);
            main.ShowWindow();
            main.FocusWindow();
            break;
        case kRightButtonUp:
            m_app.platform.icon.popupMenu();
            break;
        default:
            break;
        }
    });
}

void IconMenu::onMenuCommand(MenuItem item)
{
    m_app.dispatch("menu", [&] { MenuCommand(item); });
}

void IconMenu::MenuCommand(MenuItem item)
{
    frmMain &main = m_app.main;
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
        m_app.vcd.CDTrayDoor(true);
        break;
    case MenuItem::mnuCloseCD:
        m_app.vcd.CDTrayDoor(false);
        break;
    case MenuItem::mnuShutdown:
        m_app.alarm.MenuShutdown();
        break;
    case MenuItem::mnuReboot:
        m_app.alarm.MenuReboot();
        break;
    case MenuItem::mnuShowAssistant:
        m_app.options.setValue(Control::chkShowAssistant, 1);
        break;
    case MenuItem::mnuHideAssistant:
        m_app.options.setValue(Control::chkShowAssistant, 0);
        break;
    case MenuItem::mnuPlayVCD:
        m_app.vcd.PlayVCDFile();
        break;
    case MenuItem::mnuSpeakTime:
        m_app.assistant.SpeakTimeAction();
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
