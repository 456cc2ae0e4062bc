#pragma once

#include "platform/AlarmNotice.h"
#include "platform/AutostartEntry.h"
#include "platform/CharacterControl.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/DurableFiles.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/Lifecycle.h"
#include "platform/LocaleFormat.h"
#include "platform/Log.h"
#include "platform/NotificationIcon.h"
#include "platform/OpticalDrive.h"
#include "platform/OptionsWindow.h"
#include "platform/Processes.h"
#include "platform/SessionService.h"
#include "platform/SystemActions.h"
#include "platform/TickSource.h"

namespace ombrel {

// Everything the logic reaches outside itself. The objects outlive the application that uses them.
struct Platform
{
    Clock &clock;
    EventLoop &events;
    TickSource &ticks;
    CharacterControl &agent;
    NotificationIcon &icon;
    OptionsWindow &window;
    AboutWindow &about;
    Dialogs &dialogs;
    Desktop &desktop;
    FileSystem &files;
    DurableFiles &disk;
    OpticalDrive &drive;
    Processes &processes;
    SystemActions &system;
    AutostartEntry &autostart;
    LocaleFormat &locale;
    Log &log;
    // Last, with defaults, so that a platform without notices, a session service or word of its run need not
    // name them.
    AlarmNotice &notice = NoAlarmNotice::instance();
    SessionService &service = NoSessionService::instance();
    Lifecycle &lifecycle = NoLifecycle::instance();
};

} // namespace ombrel
