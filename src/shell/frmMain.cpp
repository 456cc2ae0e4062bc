#include "shell/frmMain.h"

#include "shell/ClockText.h"
#include "shell/Ombrel.h"

namespace ombrel {

frmMain::frmMain(Ombrel &app)
    : m_app(app)
{
    m_app.platform.window.setEventHandler(this);
    m_app.platform.ticks.setHandler([this] { OnTimer(); });
    m_app.platform.about.setClickHandler([this] { m_app.dispatch("about", [this] { AboutPictureClicked(); }); });
}

void frmMain::Start()
{
    Platform &p = m_app.platform;
    m_app.trace(LogCategory::Shell, "start");
    SelectTab(0);
    p.window.hide();
    m_app.iconMenu.TrayIcon(true);
    m_app.assistant.FillCharacterList();
    m_app.settings.SettingsAction("Load Setting");
    m_app.greetings.StartupGreeting();
}

void frmMain::CloseRequest()
{
    m_app.settings.SettingsAction("Save Setting");
    HideWindow();
}

void frmMain::ExitProgram()
{
    m_app.trace(LogCategory::Shell, "exit");
    m_app.settings.SettingsAction("Save Setting");
    m_app.iconMenu.TrayIcon(false);
    m_app.markEnded();
    m_app.platform.events.quit();
    throw ProgramEnded {};
}

void frmMain::OnTimer()
{
    if (m_app.ended())
        return;
    if (m_tickDepth >= kMaxTickDepth) {
        m_app.trace(LogCategory::Tick, "tick dropped: too deeply nested");
        return;
    }
    ++m_tickDepth;
    m_app.dispatch("tick", [this] { TimerTick(); });
    --m_tickDepth;
}

void frmMain::TimerTick()
{
    Platform &p = m_app.platform;
    OptionsState &options = m_app.options;
    modAssistant &assistant = m_app.assistant;

    ++longTimerTime;
    m_app.trace(LogCategory::Tick, "tick " + std::to_string(longTimerTime));
    if (p.ticks.interval() == 1000) {
        m_app.trace(LogCategory::Tick, "duty PollCD");
        m_app.vcd.PollCD();
    }
    if (p.ticks.interval() > 1000) {
        m_app.trace(LogCategory::Tick, "duty StartupGreeting");
        m_app.greetings.StartupGreeting();
    }
    if (options.checked(Control::chkSpeakTime)) {
        m_app.trace(LogCategory::Tick, "duty SpeakTime");
        assistant.SpeakTime("Time now is ", "", p.locale.timeText(p.clock.localNow()), kFalse);
    }
    p.window.setText(Control::lblTime, ClockText(p.clock.localNow()));
    if (options.checked(Control::chkEnableTimer)) {
        m_app.trace(LogCategory::Tick, "duty CheckAlarm");
        m_app.alarm.CheckAlarm();
    }
    if (!options.checked(Control::chkShowAssistant))
        return;
    if (assistant.NextAnimationTick == 0) {
        assistant.NextAnimationTick = longTimerTime + 50;
        assistant.StopAnimationTick = longTimerTime + 3;
    }
    if (assistant.NextAnimationTick == longTimerTime) {
        m_app.trace(LogCategory::Tick, "duty AnimateRandomly");
        assistant.AnimateRandomly();
        assistant.StopAnimationTick = longTimerTime + 3;
    }
    if (assistant.StopAnimationTick == longTimerTime) {
        m_app.trace(LogCategory::Tick, "duty StopCharacter");
        assistant.StopCharacter();
    }
}

void frmMain::SelectTab(int tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    m_app.platform.window.showTab(tab);
    TabChanged(tab);
}

void frmMain::TabChanged(int tab)
{
    if (tab != 5)
        return;
    Platform &p = m_app.platform;
    HideWindow();
    if (!p.about.exists()) {
        p.about.create();
        p.about.setAlwaysOnTop(true);
    }
    p.about.show();
}

void frmMain::ShowWindow()
{
    m_app.platform.window.show();
}

void frmMain::HideWindow()
{
    m_app.platform.window.hide();
}

void frmMain::FocusWindow()
{
    m_app.platform.window.focus();
}

void frmMain::ShowHelp()
{
    m_app.trace(LogCategory::Shell, "help " + m_helpFile);
    try {
        m_app.platform.desktop.showHelp(m_helpFile);
    } catch (const std::exception &error) {
        // The help viewer reports its own failures.
        m_app.trace(LogCategory::Shell, std::string("help failed: ") + error.what());
    }
}

void frmMain::HelpButton()
{
    m_helpFile = m_app.startUp.AppPathWithSlash() + "Help.hlp";
    ShowHelp();
}

void frmMain::AboutPictureClicked()
{
    m_app.platform.about.destroy();
    SelectTab(0);
    ShowWindow();
}

void frmMain::onOptionChanged(Control option)
{
    OptionsState &options = m_app.options;
    switch (option) {
    case Control::chkShowAssistant:
        m_app.assistant.ShowCharacter(options.on(option) ? kTrue : kFalse);
        break;
    case Control::chkSoundEffect:
        m_app.assistant.ApplySoundEffect();
        break;
    case Control::chkRunAtStartup:
        m_app.startUp.OnRunAtStartupChanged();
        break;
    case Control::chkStartUpText:
        m_app.platform.window.setEnabled(Control::txtStartup, options.on(option));
        break;
    case Control::chkCloseAfterEjection:
        m_app.vcd.OnCloseAfterEjectionChanged();
        break;
    case Control::chkEnableTimer:
        m_app.alarm.OnEnableTimerChanged();
        break;
    case Control::comboAssistant:
        m_app.assistant.LoadCharacter();
        break;
    default:
        break;
    }
}

void frmMain::onValueClicked(Control control, int value)
{
    m_app.dispatch("click", [&] {
        switch (control) {
        case Control::optTimerOption0:
        case Control::optTimerOption1:
        case Control::optTimerOption2:
            if (value != 0)
                m_app.options.selectTimerOption(static_cast<int>(control) - static_cast<int>(Control::optTimerOption0));
            break;
        default:
            if (isCheckBox(control))
                m_app.options.setValue(control, value);
            break;
        }
    });
}

void frmMain::onTextEdited(Control control, const std::string &text)
{
    m_app.options.textEdited(control, text);
}

void frmMain::onIndexChosen(Control control, int index)
{
    m_app.dispatch("choose", [&] {
        if (control == Control::comboAssistant)
            m_app.options.setComboIndex(index);
        else if (control == Control::lstVCDFiles)
            m_app.vcd.SelectEntry(index);
    });
}

void frmMain::onClicked(Control control)
{
    m_app.dispatch(controlName(control), [&] {
        switch (control) {
        case Control::cmdLoadDefault:
            m_app.settings.LoadDefaultButton();
            break;
        case Control::cmdSpeakTime:
            m_app.assistant.SpeakTimeAction();
            break;
        case Control::cmdExit:
            ExitProgram();
        case Control::cmdHide:
            m_app.iconMenu.TrayIcon(true);
            HideWindow();
            break;
        case Control::cmdHelp:
            HelpButton();
            break;
        case Control::cmdPlayVCD:
            m_app.vcd.PlayVCDFile();
            break;
        case Control::cmdEjectCD:
            m_app.vcd.CDTrayDoor(true);
            break;
        case Control::cmdCloseCD:
            m_app.vcd.CDTrayDoor(false);
            break;
        case Control::cmdTalkIt:
            m_app.assistant.TalkItAction();
            break;
        case Control::cmdStop:
            m_app.assistant.StopCharacter();
            break;
        case Control::cmdBrowseApplication:
            m_app.alarm.Browse();
            break;
        default:
            break;
        }
    });
}

void frmMain::onDoubleClicked(Control control, int index)
{
    if (control != Control::lstVCDFiles)
        return;
    m_app.dispatch("play", [&] {
        m_app.vcd.SelectEntry(index);
        m_app.vcd.PlayVCDFile();
    });
}

void frmMain::onTabSelected(int tab)
{
    m_app.dispatch("tab", [&] {
        if (tab == m_tab)
            return;
        m_tab = tab;
        TabChanged(tab);
    });
}

void frmMain::onCloseRequested()
{
    m_app.dispatch("close", [this] { CloseRequest(); });
}

} // namespace ombrel
