#include "shell/frmMain.h"

#include "base/ClockText.h"

namespace ombrel {

frmMain::frmMain(Context &context, TickCount &tickCount, OptionsState &options, Modules modules, Ports ports)
    : m_context(context)
    , m_tickCount(tickCount)
    , m_options(options)
    , m_modules(modules)
    , m_ports(ports)
{
    m_ports.window.setEventHandler(this);
    m_ports.ticks.setHandler([this] { OnTimer(); });
    m_ports.about.setClickHandler([this] { m_context.dispatch("about", [this] { AboutPictureClicked(); }); });
}

void frmMain::Start()
{
    m_context.trace(LogCategory::Shell, "start");
    SelectTab(0);
    m_ports.window.hide();
    TrayIcon(true);
    m_modules.assistant.FillCharacterList();
    m_modules.settings.SettingsAction("Load Setting");
    m_modules.greetings.StartupGreeting();
}

void frmMain::CloseRequest()
{
    m_modules.settings.SettingsAction("Save Setting");
    HideWindow();
}

void frmMain::ExitProgram()
{
    m_context.trace(LogCategory::Shell, "exit");
    m_modules.settings.SettingsAction("Save Setting");
    TrayIcon(false);
    m_context.markEnded();
    m_ports.events.quit();
    throw ProgramEnded {};
}

void frmMain::TrayIcon(bool add)
{
    if (add)
        m_ports.icon.add(kTitle);
    else
        m_ports.icon.remove();
}

void frmMain::OnTimer()
{
    if (m_context.ended())
        return;
    if (m_tickDepth >= kMaxTickDepth) {
        m_context.trace(LogCategory::Tick, "tick dropped: too deeply nested");
        return;
    }
    ++m_tickDepth;
    m_context.dispatch("tick", [this] { TimerTick(); });
    --m_tickDepth;
}

void frmMain::TimerTick()
{
    Ports &p = m_ports;
    OptionsState &options = m_options;
    std::int32_t &longTimerTime = m_tickCount.longTimerTime;

    ++longTimerTime;
    m_context.trace(LogCategory::Tick, "tick " + std::to_string(longTimerTime));
    if (p.ticks.interval() == 1000) {
        m_context.trace(LogCategory::Tick, "duty PollCD");
        m_modules.vcd.PollCD();
    }
    if (p.ticks.interval() > 1000) {
        m_context.trace(LogCategory::Tick, "duty StartupGreeting");
        m_modules.greetings.StartupGreeting();
    }
    if (options.checked(Control::chkSpeakTime)) {
        m_context.trace(LogCategory::Tick, "duty SpeakTime");
        m_modules.assistant.SpeakTime("Time now is ", "", p.locale.timeText(p.clock.localNow()), kFalse);
    }
    p.window.setText(Control::lblTime, ClockText(p.clock.localNow()));
    if (options.checked(Control::chkEnableTimer)) {
        m_context.trace(LogCategory::Tick, "duty CheckAlarm");
        m_modules.alarm.CheckAlarm();
    }
    if (options.checked(Control::chkShowAssistant))
        m_modules.assistant.animationTick();
}

void frmMain::SelectTab(int tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    m_ports.window.showTab(tab);
    TabChanged(tab);
}

void frmMain::TabChanged(int tab)
{
    if (tab != 5)
        return;
    AboutWindow &about = m_ports.about;
    HideWindow();
    if (!about.exists()) {
        about.create();
        about.setAlwaysOnTop(true);
    }
    about.show();
}

void frmMain::ShowWindow()
{
    m_ports.window.show();
}

void frmMain::HideWindow()
{
    m_ports.window.hide();
}

void frmMain::FocusWindow()
{
    m_ports.window.focus();
}

void frmMain::ShowHelp()
{
    m_context.trace(LogCategory::Shell, "help " + m_helpFile);
    try {
        m_ports.desktop.showHelp(m_helpFile);
    } catch (const std::exception &error) {
        // The help viewer reports its own failures.
        m_context.trace(LogCategory::Shell, std::string("help failed: ") + error.what());
    }
}

void frmMain::HelpButton()
{
    m_helpFile = m_modules.startUp.AppPathWithSlash() + "Help.hlp";
    ShowHelp();
}

void frmMain::AboutPictureClicked()
{
    m_ports.about.destroy();
    SelectTab(0);
    ShowWindow();
}

void frmMain::onOptionChanged(Control option)
{
    OptionsState &options = m_options;
    switch (option) {
    case Control::chkShowAssistant:
        m_modules.assistant.ShowCharacter(options.on(option) ? kTrue : kFalse);
        break;
    case Control::chkSoundEffect:
        m_modules.assistant.ApplySoundEffect();
        break;
    case Control::chkRunAtStartup:
        m_modules.startUp.OnRunAtStartupChanged();
        break;
    case Control::chkStartUpText:
        m_ports.window.setEnabled(Control::txtStartup, options.on(option));
        break;
    case Control::chkCloseAfterEjection:
        m_modules.vcd.OnCloseAfterEjectionChanged();
        break;
    case Control::chkEnableTimer:
        m_modules.alarm.OnEnableTimerChanged();
        break;
    case Control::comboAssistant:
        m_modules.assistant.LoadCharacter();
        break;
    default:
        break;
    }
}

void frmMain::characterCommand(const std::string &name)
{
    m_context.trace(LogCategory::Character, "command " + name);
    // Each name is tested on its own, in this order.
    if (name == "Options") {
        ShowWindow();
        FocusWindow();
    }
    if (name == "Exit")
        ExitProgram();
    if (name == "SpeakTime")
        m_modules.assistant.SpeakTime("Time now is ", "Time Now is : ", ClockText(m_ports.clock.localNow()), kTrue);
    if (name == "Eject")
        m_modules.vcd.CDTrayDoor(true);
    if (name == "Close")
        m_modules.vcd.CDTrayDoor(false);
    if (name == "PlayVCD") {
        if (m_modules.vcd.FileCount() >= 1)
            m_modules.vcd.PlayVCDFile();
        else
            m_modules.assistant.Speak("VCD is not inserted in CD-ROM drive", "VCD is not inserted in CD ROM drive");
    }
    if (name == "Help")
        ShowHelp();
}

void frmMain::onValueClicked(Control control, int value)
{
    m_context.dispatch("click", [&] {
        switch (control) {
        case Control::optTimerOption0:
        case Control::optTimerOption1:
        case Control::optTimerOption2:
            if (value != 0)
                m_options.selectTimerOption(static_cast<int>(control) - static_cast<int>(Control::optTimerOption0));
            break;
        default:
            if (isCheckBox(control))
                m_options.setValue(control, value);
            break;
        }
    });
}

void frmMain::onTextEdited(Control control, const std::string &text)
{
    m_options.textEdited(control, text);
}

void frmMain::onIndexChosen(Control control, int index)
{
    m_context.dispatch("choose", [&] {
        if (control == Control::comboAssistant)
            m_options.setComboIndex(index);
        else if (control == Control::lstVCDFiles)
            m_modules.vcd.SelectEntry(index);
    });
}

void frmMain::onClicked(Control control)
{
    m_context.dispatch(controlName(control), [&] {
        switch (control) {
        case Control::cmdLoadDefault:
            m_modules.settings.LoadDefaultButton();
            break;
        case Control::cmdSpeakTime:
            m_modules.assistant.SpeakTimeAction();
            break;
        case Control::cmdExit:
            ExitProgram();
        case Control::cmdHide:
            TrayIcon(true);
            HideWindow();
            break;
        case Control::cmdHelp:
            HelpButton();
            break;
        case Control::cmdPlayVCD:
            m_modules.vcd.PlayVCDFile();
            break;
        case Control::cmdEjectCD:
            m_modules.vcd.CDTrayDoor(true);
            break;
        case Control::cmdCloseCD:
            m_modules.vcd.CDTrayDoor(false);
            break;
        case Control::cmdTalkIt:
            m_modules.assistant.TalkItAction();
            break;
        case Control::cmdStop:
            m_modules.assistant.StopCharacter();
            break;
        case Control::cmdBrowseApplication:
            m_modules.alarm.Browse();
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
    m_context.dispatch("play", [&] {
        m_modules.vcd.SelectEntry(index);
        m_modules.vcd.PlayVCDFile();
    });
}

void frmMain::onTabSelected(int tab)
{
    m_context.dispatch("tab", [&] {
        if (tab == m_tab)
            return;
        m_tab = tab;
        TabChanged(tab);
    });
}

void frmMain::onCloseRequested()
{
    m_context.dispatch("close", [this] { CloseRequest(); });
}

} // namespace ombrel
