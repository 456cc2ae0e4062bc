#pragma once

#include "platform/Platform.h"

#include <memory>

class QWidget;

// The Linux implementations of the ports, one factory for each, defined in the folder that holds it.
namespace ombrel::linux_platform {

class SingleInstance;

// The options window, and the widget the message boxes belong to.
struct OptionsWindowParts
{
    std::unique_ptr<OptionsWindow> window;
    QWidget *boxOwner = nullptr;
};

// character/
std::unique_ptr<CharacterControl> makeCharacterControl(const FileSystem &files);
// notificationicon/ windows/ service/
std::unique_ptr<NotificationIcon> makeNotificationIcon();
OptionsWindowParts makeOptionsWindow();
std::unique_ptr<AboutWindow> makeAboutWindow();
// On the session bus, under the program's name.
std::unique_ptr<SessionService> makeSessionService();
// instance/: second starts through the instance, when there is one; signals to end; the session's end.
std::unique_ptr<Lifecycle> makeLifecycle(SingleInstance *instance);
// settings/
std::unique_ptr<FileSystem> makeFileSystem();
std::unique_ptr<DurableFiles> makeDurableFiles();
std::unique_ptr<AutostartEntry> makeAutostartEntry();
// cd/
std::unique_ptr<OpticalDrive> makeOpticalDrive();
std::unique_ptr<Processes> makeProcesses();
// alarm/
std::unique_ptr<SystemActions> makeSystemActions();
std::unique_ptr<AlarmNotice> makeAlarmNotice();
std::unique_ptr<LocaleFormat> makeLocaleFormat();

} // namespace ombrel::linux_platform
