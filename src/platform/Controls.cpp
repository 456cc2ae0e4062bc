#include "platform/Controls.h"

#include <array>

namespace ombrel {

const char *controlName(Control control)
{
    static constexpr std::array<const char *, kControlCount> names = {
        "comboAssistant",
        "chkShowAssistant",
        "chkSoundEffect",
        "chkBallonEffect",
        "chkSpeakTime",
        "chkRandomAssistants",
        "cmdLoadDefault",
        "cmdSpeakTime",
        "cmdExit",
        "cmdHide",
        "cmdHelp",
        "chkRunAtStartup",
        "chkStartUpTime",
        "chkStartUpDate",
        "chkStartUpText",
        "txtStartup",
        "lstVCDFiles",
        "chkAutoPlayVCD",
        "chkHideAfterPlay",
        "chkEjectCDAfterClose",
        "chkCloseAfterEjection",
        "chkOpenDataCD",
        "imgCDStatus0",
        "imgCDStatus1",
        "imgCDStatus2",
        "imgCDStatus3",
        "lblVCDPlayStatus",
        "cmdPlayVCD",
        "cmdEjectCD",
        "cmdCloseCD",
        "txtTalkIt",
        "cmdTalkIt",
        "cmdStop",
        "lblTime",
        "txtTimer",
        "lblTimer",
        "optTimerOption0",
        "optTimerOption1",
        "optTimerOption2",
        "txtApplicationPath",
        "cmdBrowseApplication",
        "chkEnableTimer",
        "imgOmbrel",
    };
    return names[static_cast<int>(control)];
}

} // namespace ombrel
