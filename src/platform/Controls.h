/*
 * Lists the options window's controls once, as OMBREL_CONTROLS, a macro that takes another macro X
 * and applies it to every control name in tab order. Expanding the list with one X gives the
 * Control enumerators; expanding it with another gives the string names that controlName indexes
 * by enumerator value. Because enumerators number from zero in list order, a control's numeric
 * value is also its slot in that name table. Any control is added, removed or reordered in the
 * list alone, and both expansions follow. The tab markers are block comments inside the macro
 * body, so they expand to nothing and leave no entries behind.
 */
#pragma once

namespace ombrel {

// The controls of the options window that the logic reads or drives, tab by tab. One list makes both
// the enumeration and the object names, so the two cannot drift apart.
#define OMBREL_CONTROLS(X)                                                                                             \
    /* Tab 0, Assistant */                                                                                             \
    X(comboAssistant)                                                                                                  \
    X(chkShowAssistant)                                                                                                \
    X(chkSoundEffect)                                                                                                  \
    X(chkBallonEffect)                                                                                                 \
    X(chkSpeakTime)                                                                                                    \
    X(chkRandomAssistants)                                                                                             \
    X(cmdLoadDefault)                                                                                                  \
    X(cmdSpeakTime)                                                                                                    \
    X(cmdExit)                                                                                                         \
    X(cmdHide)                                                                                                         \
    X(cmdHelp)                                                                                                         \
    /* Tab 1, Startup */                                                                                               \
    X(chkRunAtStartup)                                                                                                 \
    X(chkStartUpTime)                                                                                                  \
    X(chkStartUpDate)                                                                                                  \
    X(chkStartUpText)                                                                                                  \
    X(txtStartup)                                                                                                      \
    /* Tab 2, Play VCD */                                                                                              \
    X(lstVCDFiles)                                                                                                     \
    X(chkAutoPlayVCD)                                                                                                  \
    X(chkHideAfterPlay)                                                                                                \
    X(chkEjectCDAfterClose)                                                                                            \
    X(chkCloseAfterEjection)                                                                                           \
    X(chkOpenDataCD)                                                                                                   \
    X(imgCDStatus0)                                                                                                    \
    X(imgCDStatus1)                                                                                                    \
    X(imgCDStatus2)                                                                                                    \
    X(imgCDStatus3)                                                                                                    \
    X(lblVCDPlayStatus)                                                                                                \
    X(cmdPlayVCD)                                                                                                      \
    X(cmdEjectCD)                                                                                                      \
    X(cmdCloseCD)                                                                                                      \
    /* Tab 3, Talk It */                                                                                               \
    X(txtTalkIt)                                                                                                       \
    X(cmdTalkIt)                                                                                                       \
    X(cmdStop)                                                                                                         \
    /* Tab 4, Timer */                                                                                                 \
    X(lblTime)                                                                                                         \
    X(txtTimer)                                                                                                        \
    X(lblTimer)                                                                                                        \
    X(optTimerOption0)                                                                                                 \
    X(optTimerOption1)                                                                                                 \
    X(optTimerOption2)                                                                                                 \
    X(txtApplicationPath)                                                                                              \
    X(cmdBrowseApplication)                                                                                            \
    X(chkEnableTimer)                                                                                                  \
    /* Tab 5, About */                                                                                                 \
    X(imgOmbrel)

// No enumerator has an explicit value, so each equals its position in OMBREL_CONTROLS counted from
// 0: comboAssistant is 0, chkShowAssistant 1, txtStartup 15, lstVCDFiles 16, txtTalkIt 30, and
// imgOmbrel, the last of 43 entries, 42.
enum class Control
{
// Each list entry becomes "name," here; the comma left after the last enumerator is allowed by the
// language. The helper is undefined right after the expansion so that its name is free again for
// the next use of the list.
#define OMBREL_CONTROL_ENUMERATOR(name) name,
    // Expands to the 43 enumerators in the list's order, tab 0 first through tab 5 last.
    OMBREL_CONTROLS(OMBREL_CONTROL_ENUMERATOR)
#undef OMBREL_CONTROL_ENUMERATOR
};

// Derived from the last enumerator: imgOmbrel is 42, so the count is 43, the exact size of
// controlName's table. Valid Control values therefore run from 0 to kControlCount - 1, and only
// those may be passed to controlName. A control added before imgOmbrel changes the count by
// itself; one added after it must become the name here, or the table would get more initializers
// than its size and fail to compile.
inline constexpr int kControlCount = static_cast<int>(Control::imgOmbrel) + 1;

// The object name of a control, as widgets and tests know it.
const char *controlName(Control control);

} // namespace ombrel
