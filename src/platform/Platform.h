#pragma once

#include "platform/AlarmNotice.h"
#include "platform/CharacterControl.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/DurableFiles.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/LocaleFormat.h"
#include "platform/Log.h"
#include "platform/OpticalDrive.h"
#include "platform/OptionsWindow.h"
#include "platform/Processes.h"
#include "platform/StartupEntry.h"
#include "platform/SystemActions.h"
#include "platform/TickTimer.h"
#include "platform/TrayIcon.h"

namespace ombrel {

// Everything the logic reaches outside itself. The objects outlive the application that uses them.
struct Platform
{
    Clock &clock;
    EventLoop &events;
    TickTimer &timer;
    CharacterControl &agent;
    TrayIcon &tray;
    OptionsWindow &window;
    AboutWindow &about;
    Dialogs &dialogs;
    Desktop &desktop;
    FileSystem &files;
    DurableFiles &disk;
    OpticalDrive &drive;
    Processes &processes;
    SystemActions &system;
    StartupEntry &startup;
    LocaleFormat &locale;
    Log &log;
    // Last, with a default, so that a platform without notices need not name it.
    AlarmNotice &notice = NoAlarmNotice::instance();
};

} // namespace ombrel
