#pragma once

namespace ombrel {

// The controls of the options window that the logic reads or drives, tab by tab.
enum class Control
{
    // Tab 0, Assistant
    comboAssistant,
    chkShowAssistant,
    chkSoundEffect,
    chkBallonEffect,
    chkSpeakTime,
    chkRandomAssistants,
    cmdLoadDefault,
    cmdSpeakTime,
    cmdExit,
    cmdHide,
    cmdHelp,
    // Tab 1, Startup
    chkRunAtStartup,
    chkStartUpTime,
    chkStartUpDate,
    chkStartUpText,
    txtStartup,
    // Tab 2, Play VCD
    lstVCDFiles,
    chkAutoPlayVCD,
    chkHideAfterPlay,
    chkEjectCDAfterClose,
    chkCloseAfterEjection,
    chkOpenDataCD,
    imgCDStatus0,
    imgCDStatus1,
    imgCDStatus2,
    imgCDStatus3,
    lblVCDPlayStatus,
    cmdPlayVCD,
    cmdEjectCD,
    cmdCloseCD,
    // Tab 3, Talk It
    txtTalkIt,
    cmdTalkIt,
    cmdStop,
    // Tab 4, Timer
    lblTime,
    txtTimer,
    lblTimer,
    optTimerOption0,
    optTimerOption1,
    optTimerOption2,
    txtApplicationPath,
    cmdBrowseApplication,
    chkEnableTimer,
    // Tab 5, About
    imgOmbrel,
};

inline constexpr int kControlCount = static_cast<int>(Control::imgOmbrel) + 1;

// The object name of a control, as widgets and tests know it.
const char *controlName(Control control);

} // namespace ombrel
