#pragma once

namespace ombrel {

// What the options window shows before a profile is read, a second has ticked or a drive is found. The
// profile's defaults for the same options are these texts too.
inline constexpr const char *kStartingGreetingText = "Welcome to ombrel 1.0";
inline constexpr const char *kStartingTalkText = "Your Text Goes Here.\r\n";
inline constexpr const char *kStartingAlarmTime = "00:00:00";
inline constexpr const char *kStartingApplicationPath = "C:\\Windows\\NotePad.exe";
// The clock and the armed alarm's caption, until the first tick or arming writes them.
inline constexpr const char *kStartingClockText = "22:20:30";
inline constexpr const char *kNoDriveStatus = "Status: CD-ROM is not found in your system";

} // namespace ombrel
