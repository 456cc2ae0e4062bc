#pragma once

#include "platform/Platform.h"

#include <memory>

class QWidget;

// The Linux implementations of the ports, one factory for each, defined in the folder that holds it.
namespace ombrel::linux_platform {

// character/
std::unique_ptr<CharacterControl> makeCharacterControl(const FileSystem &files);
// notificationicon/ windows/ service/
std::unique_ptr<NotificationIcon> makeNotificationIcon();
std::unique_ptr<OptionsWindow> makeOptionsWindow();
std::unique_ptr<AboutWindow> makeAboutWindow();
// On the session bus, under the program's name.
std::unique_ptr<SessionService> makeSessionService();
// The window the message boxes belong to.
QWidget *dialogOwner(OptionsWindow &window);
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
