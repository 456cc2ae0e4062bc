#pragma once

#include "FakeAgent.h"
#include "FakeAlarmNotice.h"
#include "FakeClock.h"
#include "FakeDurableFiles.h"
#include "FakeEventLoop.h"
#include "FakeLifecycle.h"
#include "FakeServices.h"
#include "FakeSessionService.h"
#include "FakeWindows.h"
#include "foundation/Wait.h"
#include "helpers/ClockText.h"
#include "platform/Platform.h"
#include "shell/Ombrel.h"

#include <memory>
#include <optional>
#include <string>

namespace ombrel::test {

// One of every fake, wired into a Platform. Starts at 2026-12-12 10:00:00.000, with the data folder in a
// fresh temporary folder that goes away with it.
struct FakePlatform
{
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;

    std::string tempFolder;

    // The profile file the logic writes in the data folder, and one value of it as text; nullopt when the
    // file or the key is not there.
    std::string profilePath() const { return files.dataDir + "/OBv10.ini"; }
    std::optional<std::string> profileValue(const std::string &section, const std::string &key) const;
    // Empties the profile file, so that profileSaved() tells whether a save has written it since.
    void emptyProfile() const;
    bool profileSaved() const { return profileValue("Timer", "Enable&Disable").has_value(); }

    Journal journal;
    FakeClock clock;
    FakeTickSource ticks { clock };
    FakeEventLoop events { clock, ticks };
    FakeAgent agent;
    FakeNotificationIcon icon;
    FakeWindow window;
    FakeAbout about;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeFiles files;
    FakeDurableFiles disk;
    FakeDrive drive;
    FakeProcesses processes;
    FakeSystem system;
    FakeAutostartEntry autostart;
    FakeLocale locale;
    FakeLog log;
    FakeAlarmNotice notice;
    FakeSessionService service;
    FakeLifecycle lifecycle;
    Platform platform { clock, events, ticks, agent, icon, window, about, dialogs, desktop, files, disk, drive,
        processes, system, autostart, locale, log, notice, service, lifecycle };
};

// A fresh application on a fresh fake platform, not yet started.
struct AppHarness
{
    FakePlatform fake;
    std::unique_ptr<Ombrel> app = std::make_unique<Ombrel>(fake.platform);
};

} // namespace ombrel::test
