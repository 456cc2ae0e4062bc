#pragma once

#include "alarm/modTimer.h"
#include "assistant/modAssistant.h"
#include "cd/modVCDPlay.h"
#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "foundation/TickCount.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/EventLoop.h"
#include "platform/LocaleFormat.h"
#include "platform/NotificationIcon.h"
#include "platform/OptionsWindow.h"
#include "platform/TickSource.h"
#include "settings/modSettings.h"
#include "settings/modStartUp.h"
#include "shell/Greetings.h"

#include <string>

namespace ombrel {

// The options window's logic: the start sequence, close and exit, the tick, tabs, the About window,
// help, the notification icon, and the handling of everything the user does in the window and of the
// commands of the character's own menu.
class frmMain final : private WindowEvents, private TickEvents, private AboutWindowEvents
{
public:
    // The ports the window's logic reaches.
    struct Ports
    {
        OptionsWindow &window;
        AboutWindow &about;
        NotificationIcon &icon;
        TickSource &ticks;
        Desktop &desktop;
        LocaleFormat &locale;
        Clock &clock;
        EventLoop &events;
    };

    // The modules the window's logic drives.
    struct Modules
    {
        modSettings &settings;
        modStartUp &startUp;
        modAssistant &assistant;
        modVCDPlay &vcd;
        modTimer &alarm;
        Greetings &greetings;
    };

    frmMain(Context &context, TickCount &tickCount, OptionsState &options, Modules modules, Ports ports);

    // How deeply ticks may nest inside each other's waits; a tick beyond that is dropped.
    static constexpr int kMaxTickDepth = 3;

    void start();
    // Close box: save, hide, refuse.
    void closeRequest();
    // Adds (true) or deletes (false) the notification icon.
    void TrayIcon(bool add);
    // Save, remove the icon, end. Never returns: throws ProgramEnded.
    [[noreturn]] void ExitProgram();
    // The tick's handler (nesting guard around TimerTick).
    void onTick() override;
    void TimerTick();

    // Selects a tab from code; the tab change handling runs when the tab changes.
    void selectTab(int tab);
    int selectedTab() const { return m_tab; }
    void showWindow();
    void hideWindow();
    void focusWindow();

    // Shows help with the current help file; the Help button first points it at the program's folder.
    void showHelp();
    void helpButton();
    const std::string &helpFile() const { return m_helpFile; }
    // Click on the About picture.
    void aboutPictureClicked();
    // The About window closed from the keyboard: back to the tab the user came from.
    void aboutClosedByKey();

    // An option's change handling: routes it to the module that owns the option.
    void onOptionChanged(Control option);
    // A command chosen from the character's own menu.
    void characterCommand(const std::string &name);

private:
    void recordTab(int tab);
    void tabChanged(int tab);
    void helpUnavailable();

    void onValueClicked(Control control, int value) override;
    void onTextEdited(Control control, const std::string &text) override;
    void onIndexChosen(Control control, int index) override;
    void onClicked(Control control) override;
    void onDoubleClicked(Control control, int index) override;
    void onTabSelected(int tab) override;
    void onCloseRequested() override;
    void onPictureClicked() override;
    void onClosedByKey() override;

    Context &m_context;
    TickCount &m_tickCount;
    OptionsState &m_options;
    Modules m_modules;
    Ports m_ports;
    int m_tab = 0;
    // The tab that was selected before the About tab, to go back to from the keyboard.
    int m_tabBeforeAbout = 0;
    int m_tickDepth = 0;
    std::string m_helpFile = "HELP.HLP";
};

} // namespace ombrel
