#pragma once

#include "platform/Platform.h"
#include "platform/linux/Factories.h"

#include <memory>

namespace ombrel::linux_platform {

// Every port's Linux implementation, alive for the whole run. Needs a QApplication.
class LinuxPlatform
{
public:
    // The instance, when given, tells of the program's later starts in the session.
    explicit LinuxPlatform(SingleInstance *instance = nullptr);
    ~LinuxPlatform();
    Platform &platform() { return *m_platform; }

private:
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<TickSource> m_ticks;
    std::unique_ptr<EventLoop> m_events;
    std::unique_ptr<FileSystem> m_files;
    std::unique_ptr<DurableFiles> m_disk;
    std::unique_ptr<CharacterControl> m_agent;
    std::unique_ptr<NotificationIcon> m_icon;
    OptionsWindowParts m_window;
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<OpticalDrive> m_drive;
    std::unique_ptr<Processes> m_processes;
    std::unique_ptr<SystemActions> m_system;
    std::unique_ptr<AutostartEntry> m_autostart;
    std::unique_ptr<LocaleFormat> m_locale;
    std::unique_ptr<Log> m_log;
    std::unique_ptr<AlarmNotice> m_notice;
    std::unique_ptr<SessionService> m_service;
    std::unique_ptr<Lifecycle> m_lifecycle;
    std::unique_ptr<Platform> m_platform;
};

} // namespace ombrel::linux_platform
