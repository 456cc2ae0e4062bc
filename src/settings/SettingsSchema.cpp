/*
 * Defines the twenty profile keys as constant records and three fixed orders of pointers to them.
 * Each record holds its section, its key text, how its value reaches its option, its control, and
 * its defaults. loadOrder, saveOrder and resetOrder hand out references to arrays of static
 * storage, so every caller walks the same key objects, and the pointers stay valid for the whole
 * run. The key strings are exactly what the file holds, so renaming one strands any value stored
 * under the old name.
 */
#include "settings/SettingsSchema.h"

#include "helpers/StartingTexts.h"

namespace ombrel {

namespace {

// Section names are shared by several keys; each becomes a header line in the file.
constexpr const char *kAssistant = "Assistant";
constexpr const char *kPlayVCD = "Play VCD";
constexpr const char *kStartUp = "StartUp";
constexpr const char *kTimer = "Timer";

using K = SettingKind;
using C = Control;

// A Text key uses defaultText, and every other kind uses defaultNumber. writeDefaults writes that
// number as decimal text.
constexpr SettingKey kRandomAssistants { kAssistant, "RandomAssistants", K::CheckBox, C::chkRandomAssistants, 0, "" };
constexpr SettingKey kSoundEffect { kAssistant, "SoundEffect", K::CheckBox, C::chkSoundEffect, 1, "" };
constexpr SettingKey kCharacter { kAssistant, "Assistant", K::Character, C::comboAssistant, 0, "" };
constexpr SettingKey kBallonEffect { kAssistant, "BallonEffect", K::CheckBox, C::chkBallonEffect, 1, "" };
constexpr SettingKey kSpeakTime { kAssistant, "SpeakTime", K::CheckBox, C::chkSpeakTime, 1, "" };
constexpr SettingKey kShowAssistant { kAssistant, "ShowAssistant", K::CheckBox, C::chkShowAssistant, 1, "" };
constexpr SettingKey kAutoPlayVCD { kPlayVCD, "AutoPlayVCD", K::CheckBox, C::chkAutoPlayVCD, 0, "" };
constexpr SettingKey kHideAfterPlay { kPlayVCD, "HideAfterPlay", K::CheckBox, C::chkHideAfterPlay, 1, "" };
constexpr SettingKey kEjectCDAfterClose { kPlayVCD, "EjectCDAfterClose", K::CheckBox, C::chkEjectCDAfterClose, 1, "" };
constexpr SettingKey kCloseAfterEjection { kPlayVCD, "CloseAfterEjection", K::CheckBox, C::chkCloseAfterEjection, 1,
    "" };
constexpr SettingKey kOpenDataCD { kPlayVCD, "OpenDataCD", K::CheckBox, C::chkOpenDataCD, 1, "" };
constexpr SettingKey kRunAtStartup { kStartUp, "RunAtStartup", K::CheckBox, C::chkRunAtStartup, 1, "" };
constexpr SettingKey kTime { kStartUp, "Time", K::CheckBox, C::chkStartUpTime, 0, "" };
// "Data" holds the speak-date option.
constexpr SettingKey kDate { kStartUp, "Data", K::CheckBox, C::chkStartUpDate, 0, "" };
constexpr SettingKey kText { kStartUp, "Text", K::CheckBox, C::chkStartUpText, 1, "" };
constexpr SettingKey kTextToSpeak { kStartUp, "TextToSpeak", K::Text, C::txtStartup, 0, kStartingGreetingText };
// The option names only the first timer button; the number is handed to selectTimerOption.
constexpr SettingKey kOption { kTimer, "Option", K::TimerOption, C::optTimerOption0, 0, "" };
constexpr SettingKey kTimerTime { kTimer, "TimerTime", K::Text, C::txtTimer, 0, kStartingAlarmTime };
constexpr SettingKey kEnable { kTimer, "Enable&Disable", K::CheckBox, C::chkEnableTimer, 0, "" };
constexpr SettingKey kApplicationPath { kTimer, "ApplicatonPath", K::Text, C::txtApplicationPath, 0,
    kStartingApplicationPath };

// kRandomAssistants comes before kCharacter so that storedCharacter sees this load's checkbox
// state when it decides whether to draw a random index.
constexpr SettingOrder kLoad = {
    &kRandomAssistants,
    &kSoundEffect,
    &kCharacter,
    &kBallonEffect,
    &kSpeakTime,
    &kShowAssistant,
    &kAutoPlayVCD,
    &kHideAfterPlay,
    &kEjectCDAfterClose,
    &kCloseAfterEjection,
    &kOpenDataCD,
    &kRunAtStartup,
    &kTime,
    &kDate,
    &kText,
    &kTextToSpeak,
    &kOption,
    &kTimerTime,
    &kEnable,
    &kApplicationPath,
};

// All twenty values go out in one write. When a key or section is missing, this order decides
// where it is appended, so it sets the layout of a new file.
constexpr SettingOrder kSave = {
    &kBallonEffect,
    &kCharacter,
    &kSoundEffect,
    &kSpeakTime,
    &kShowAssistant,
    &kRandomAssistants,
    &kAutoPlayVCD,
    &kHideAfterPlay,
    &kEjectCDAfterClose,
    &kCloseAfterEjection,
    &kOpenDataCD,
    &kRunAtStartup,
    &kTime,
    &kDate,
    &kText,
    &kTextToSpeak,
    &kOption,
    &kEnable,
    &kTimerTime,
    &kApplicationPath,
};

// writeDefaults writes in this order, so it shapes a profile written at first start or after a
// reset.
constexpr SettingOrder kReset = {
    &kSoundEffect,
    &kBallonEffect,
    &kSpeakTime,
    &kShowAssistant,
    &kRandomAssistants,
    &kCharacter,
    &kAutoPlayVCD,
    &kHideAfterPlay,
    &kEjectCDAfterClose,
    &kCloseAfterEjection,
    &kOpenDataCD,
    &kRunAtStartup,
    &kTime,
    &kDate,
    &kText,
    &kTextToSpeak,
    &kOption,
    &kTimerTime,
    &kApplicationPath,
    &kEnable,
};

} // namespace

// The reference stays valid for the whole program, so callers may keep it.
const SettingOrder &loadOrder()
{
    return kLoad;
}

const SettingOrder &saveOrder()
{
    return kSave;
}

const SettingOrder &resetOrder()
{
    return kReset;
}

} // namespace ombrel
