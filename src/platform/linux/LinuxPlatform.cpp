/*
 * Builds every Linux port implementation and binds them into the single Platform of references
 * that the logic receives.
 */
#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/base/LinuxClock.h"
#include "platform/linux/base/LinuxDesktop.h"
#include "platform/linux/base/LinuxDialogs.h"
#include "platform/linux/base/LinuxEventLoop.h"
#include "platform/linux/base/LinuxLog.h"
#include "platform/linux/base/LinuxTickSource.h"

namespace ombrel::linux_platform {

// Members are initialised in declaration order, which this list follows. The file system therefore
// exists before the character control that is given it, and the options window exists before the
// dialogs that take its box owner.
LinuxPlatform::LinuxPlatform(SingleInstance *instance)
    : m_clock(std::make_unique<LinuxClock>())
    , m_ticks(std::make_unique<LinuxTickSource>())
    , m_events(std::make_unique<LinuxEventLoop>())
    , m_files(makeFileSystem())
    , m_disk(makeDurableFiles())
    , m_agent(makeCharacterControl(*m_files))
    , m_icon(makeNotificationIcon())
    , m_window(makeOptionsWindow())
    , m_about(makeAboutWindow())
    , m_dialogs(std::make_unique<LinuxDialogs>(m_window.boxOwner))
    , m_desktop(std::make_unique<LinuxDesktop>())
    , m_drive(makeOpticalDrive())
    , m_processes(makeProcesses())
    , m_system(makeSystemActions())
    , m_autostart(makeAutostartEntry())
    , m_locale(makeLocaleFormat())
    , m_log(std::make_unique<LinuxLog>())
    , m_notice(makeAlarmNotice())
    , m_service(makeSessionService())
    , m_lifecycle(makeLifecycle(instance))
    , m_platform(std::make_unique<Platform>(Platform { *m_clock, *m_events, *m_ticks, *m_agent, *m_icon,
          *m_window.window, *m_about, *m_dialogs, *m_desktop, *m_files, *m_disk, *m_drive, *m_processes, *m_system,
          *m_autostart, *m_locale, *m_log, *m_notice, *m_service, *m_lifecycle }))
{
}

// Members are destroyed in reverse order, so the Platform of references goes first, before
// anything it refers to.
LinuxPlatform::~LinuxPlatform() = default;

} // namespace ombrel::linux_platform
