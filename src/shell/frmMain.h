#pragma once

#include "platform/OptionsWindow.h"
#include "shell/OptionsState.h"

#include <cstdint>
#include <string>

namespace ombrel {

class Ombrel;

// The options window's logic: the start sequence, close and exit, the tick, tabs, the About window,
// help, and the handling of everything the user does in the window.
class frmMain final : public OptionChangeHandler, private WindowEvents
{
public:
    explicit frmMain(Ombrel &app);

    // Ticks handled since start; never reset.
    std::int32_t longTimerTime = 0;
    // How deeply ticks may nest inside each other's waits; a tick beyond that is dropped.
    static constexpr int kMaxTickDepth = 3;

    void Start();
    // Close box: save, hide, refuse.
    void CloseRequest();
    // Save, remove the icon, end. Never returns: throws ProgramEnded.
    [[noreturn]] void ExitProgram();
    // The tick timer's handler (nesting guard around TimerTick).
    void OnTimer();
    void TimerTick();

    // Selects a tab from code; the tab change handling runs when the tab changes.
    void SelectTab(int tab);
    int selectedTab() const { return m_tab; }
    void ShowWindow();
    void HideWindow();
    void FocusWindow();

    // Shows help with the current help file; the Help button first points it at the program's folder.
    void ShowHelp();
    void HelpButton();
    const std::string &helpFile() const { return m_helpFile; }
    // Click on the About picture.
    void AboutPictureClicked();

    // OptionChangeHandler
    void onOptionChanged(Control option) override;

private:
    void TabChanged(int tab);
    void RunTick();

    void onValueClicked(Control control, int value) override;
    void onTextEdited(Control control, const std::string &text) override;
    void onIndexChosen(Control control, int index) override;
    void onClicked(Control control) override;
    void onDoubleClicked(Control control, int index) override;
    void onTabSelected(int tab) override;
    void onCloseRequested() override;

    Ombrel &m_app;
    int m_tab = 0;
    int m_tickDepth = 0;
    std::string m_helpFile = "HELP.HLP";
};

} // namespace ombrel
