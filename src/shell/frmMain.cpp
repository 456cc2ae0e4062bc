/*
 * Runs the options window: the start sequence, the tick and its duties, the tabs with the about
 * window, help, exit, and each control event, which becomes a call on the options or on a module.
 * Control events run inside the context's dispatch, and the tick and the start sequence hold
 * message boxes until their work is done. The current tab is kept in m_tab, and the page before
 * the about tab is kept for a return by key. ExitProgram saves and then ends all handling by
 * throwing ProgramEnded.
 */
#include "shell/frmMain.h"

#include "helpers/ClockText.h"

namespace ombrel {

frmMain::frmMain(Context &context, TickCount &tickCount, OptionsState &options, Modules modules, Ports ports)
    : m_context(context)
    , m_tickCount(tickCount)
    , m_options(options)
    , m_modules(modules)
    , m_ports(ports)
{
    m_ports.window.setEventHandler(this);
    m_ports.ticks.setEventHandler(this);
    m_ports.about.setEventHandler(this);
}

void frmMain::onPictureClicked()
{
    m_context.dispatch("about", [this] { aboutPictureClicked(); });
}

void frmMain::onClosedByKey()
{
    m_context.dispatch("about", [this] { aboutClosedByKey(); });
}

void frmMain::start()
{
    m_context.trace(LogCategory::Shell, "start");
    // Failures are shown at the end, once the greeting step has started the tick: a box left waiting for a
    // click then holds up neither the rest of the settings (an armed alarm among them) nor the tick.
    m_context.holdingMessages([this] {
        // The character list is filled before the settings load. The greeting runs last, so it
        // reads the loaded options and starts the tick.
        selectTab(0);
        m_ports.window.hide();
        TrayIcon(true);
        m_modules.assistant.FillCharacterList();
        m_modules.settings.SettingsAction("Load Setting");
        m_modules.greetings.StartupGreeting();
    });
}

// Closing the window saves and hides it; the notification icon added at start stays.
void frmMain::closeRequest()
{
    m_modules.settings.SettingsAction("Save Setting");
    hideWindow();
}

void frmMain::ExitProgram()
{
    m_context.trace(LogCategory::Shell, "exit");
    // Saved before the icon goes and before the end is marked, since dispatch runs nothing after
    // markEnded. The throw unwinds whatever handling called this, so no caller resumes.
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

void frmMain::onTick()
{
    if (m_context.ended())
        return;
    // A tick can arrive while an earlier tick's duties still run, when a duty runs the event loop,
    // as Wait does. Nesting beyond kMaxTickDepth is dropped, and the count is lowered once
    // dispatch returns.
    if (m_tickDepth >= kMaxTickDepth) {
        m_context.trace(LogCategory::Tick, "tick dropped: too deeply nested");
        return;
    }
    ++m_tickDepth;
    // Boxes wait for the end of the duties: an alarm's action must not wait for a click on a failure box.
    m_context.dispatch("tick", [this] { m_context.holdingMessages([this] { TimerTick(); }); });
    --m_tickDepth;
}

void frmMain::TimerTick()
{
    Ports &p = m_ports;
    OptionsState &options = m_options;
    std::int32_t &longTimerTime = m_tickCount.longTimerTime;

    ++longTimerTime;
    m_context.trace(LogCategory::Tick, "tick " + std::to_string(longTimerTime));
    // An interval of exactly 1000 means the greetings are over, and only then is the CD polled. A
    // longer interval means a greeting step is still due: after the text step it is 6000, so the
    // next tick runs StartupGreeting and not PollCD.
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
        m_modules.assistant.hourlyTime();
    }
    // The clock label is updated on every tick, whatever is checked.
    p.window.setText(Control::lblTime, clockText(p.clock.localNow()));
    if (options.checked(Control::chkEnableTimer)) {
        m_context.trace(LogCategory::Tick, "duty CheckAlarm");
        m_modules.alarm.CheckAlarm();
    }
    if (options.checked(Control::chkShowAssistant))
        m_modules.assistant.animationTick();
    m_modules.settings.saveAgainIfUnsaved();
}

// Used by code that switches tabs itself. An equal tab returns at once, so picking the about tab
// twice does not overwrite the remembered page.
void frmMain::selectTab(int tab)
{
    if (tab == m_tab)
        return;
    recordTab(tab);
    m_ports.window.showTab(tab);
    tabChanged(tab);
}

void frmMain::recordTab(int tab)
{
    // Moving from tab 2 to tab 5 stores 2, which aboutClosedByKey returns to.
    if (tab == 5)
        m_tabBeforeAbout = m_tab;
    m_tab = tab;
}

// Only tab 5 does anything. The main window is hidden, and the about window is shown instead; it
// is created and set always-on-top when it does not exist.
void frmMain::tabChanged(int tab)
{
    if (tab != 5)
        return;
    AboutWindow &about = m_ports.about;
    hideWindow();
    if (!about.exists()) {
        about.create();
        about.setAlwaysOnTop(true);
    }
    about.show();
}

void frmMain::showWindow()
{
    // Characters made or copied in since the list was last shown are listed.
    m_modules.assistant.refreshCharacterList();
    m_ports.window.show();
}

void frmMain::hideWindow()
{
    m_ports.window.hide();
}

void frmMain::focusWindow()
{
    m_ports.window.focus();
}

void frmMain::showHelp()
{
    m_context.trace(LogCategory::Shell, "help " + m_helpFile);
    // Two failure paths end in the same box. The desktop may call back later that it could not
    // open the file, and that is handled in its own dispatch, or it may throw at once.
    try {
        m_ports.desktop.showHelp(m_helpFile, [this] { m_context.dispatch("help", [this] { helpUnavailable(); }); });
    } catch (const std::exception &error) {
        m_context.trace(LogCategory::Shell, std::string("help failed: ") + error.what());
        helpUnavailable();
    }
}

void frmMain::helpUnavailable()
{
    // Without a browser nothing at all would show; say why rather than leave the click unanswered.
    m_context.showError("Help cannot be shown: no web browser could open it.");
}

void frmMain::helpButton()
{
    // The path is rebuilt from the program's folder on each press of the button. The menu and the
    // character call showHelp with m_helpFile as it stands.
    m_helpFile = m_modules.startUp.AppPathWithSlash() + "Help.hlp";
    showHelp();
}

void frmMain::aboutPictureClicked()
{
    // Destroyed, not hidden, so tabChanged creates it anew next time.
    m_ports.about.destroy();
    selectTab(0);
    showWindow();
}

void frmMain::aboutClosedByKey()
{
    // As a click, but the keyboard's user goes on where they were: on the page they came from, with the
    // focus back in the window.
    m_ports.about.destroy();
    selectTab(m_tabBeforeAbout);
    showWindow();
    focusWindow();
}

void frmMain::onOptionChanged(Control option)
{
    OptionsState &options = m_options;
    switch (option) {
    case Control::chkShowAssistant:
        // on() decides, so a checkbox value of 2 also shows the character.
        m_modules.assistant.ShowCharacter(options.on(option) ? kTrue : kFalse);
        break;
    case Control::chkSoundEffect:
        m_modules.assistant.ApplySoundEffect();
        break;
    case Control::chkSpeakTime:
        m_modules.assistant.onSpeakTimeChanged();
        break;
    case Control::chkRunAtStartup:
        m_modules.startUp.onRunAtStartupChanged();
        break;
    case Control::chkStartUpText:
        m_ports.window.setEnabled(Control::txtStartup, options.on(option));
        break;
    case Control::chkCloseAfterEjection:
        m_modules.vcd.onCloseAfterEjectionChanged();
        break;
    case Control::chkEnableTimer:
        m_modules.alarm.onEnableTimerChanged();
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
        showWindow();
        focusWindow();
    }
    // ExitProgram throws, so Exit never reaches the tests below.
    if (name == "Exit")
        ExitProgram();
    if (name == "SpeakTime")
        m_modules.assistant.SpeakTime("Time now is ", "Time Now is : ", clockText(m_ports.clock.localNow()), kTrue);
    if (name == "Eject")
        m_modules.vcd.CDTrayDoor(true);
    if (name == "Close")
        m_modules.vcd.CDTrayDoor(false);
    if (name == "PlayVCD") {
        // Unlike the menu item, this checks for files first and says so when there are none.
        if (m_modules.vcd.fileCount() >= 1)
            m_modules.vcd.PlayVCDFile();
        else
            m_modules.assistant.Speak("VCD is not inserted in CD-ROM drive", "VCD is not inserted in CD ROM drive");
    }
    if (name == "Help")
        showHelp();
}

void frmMain::onValueClicked(Control control, int value)
{
    m_context.dispatch("click", [&] {
        switch (control) {
        case Control::optTimerOption0:
        case Control::optTimerOption1:
        case Control::optTimerOption2:
            // Only the button being set acts (a non-zero value); its index is its offset from
            // optTimerOption0.
            if (value != 0)
                m_options.selectTimerOption(static_cast<int>(control) - static_cast<int>(Control::optTimerOption0));
            break;
        default:
            // Values of other controls are ignored unless the control is a checkbox.
            if (isCheckBox(control))
                m_options.setValue(control, value);
            break;
        }
    });
}

void frmMain::onTextEdited(Control control, const std::string &text)
{
    m_context.dispatch("type", [&] { m_options.textEdited(control, text); });
}

void frmMain::onIndexChosen(Control control, int index)
{
    // A combo index goes to the options and a VCD list index to the player; other controls are
    // ignored.
    m_context.dispatch("choose", [&] {
        if (control == Control::comboAssistant)
            m_options.setComboIndex(index);
        else if (control == Control::lstVCDFiles)
            m_modules.vcd.selectEntry(index);
    });
}

void frmMain::onClicked(Control control)
{
    m_context.dispatch(controlName(control), [&] {
        switch (control) {
        case Control::cmdLoadDefault:
            m_modules.settings.loadDefaultButton();
            break;
        case Control::cmdSpeakTime:
            m_modules.assistant.speakTimeAction();
            break;
        case Control::cmdExit:
            // ExitProgram throws, so control never falls into cmdHide.
            ExitProgram();
        case Control::cmdHide:
            // Hiding adds the icon as well, so the program can be reached from the notification
            // area.
            TrayIcon(true);
            hideWindow();
            break;
        case Control::cmdHelp:
            helpButton();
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
            m_modules.assistant.talkItAction();
            break;
        case Control::cmdStop:
            m_modules.assistant.StopCharacter();
            break;
        case Control::cmdBrowseApplication:
            m_modules.alarm.browse();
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
        // Selects the double-clicked entry, then plays it as the button does.
        m_modules.vcd.selectEntry(index);
        m_modules.vcd.PlayVCDFile();
    });
}

void frmMain::onTabSelected(int tab)
{
    m_context.dispatch("tab", [&] {
        // Unlike selectTab, showTab is not called, because the window already shows the tab the
        // user picked.
        if (tab == m_tab)
            return;
        recordTab(tab);
        tabChanged(tab);
    });
}

void frmMain::onCloseRequested()
{
    m_context.dispatch("close", [this] { closeRequest(); });
}

} // namespace ombrel
