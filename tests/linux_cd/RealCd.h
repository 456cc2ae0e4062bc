#pragma once

#include "Artefacts.h"
#include "FakePlatform.h"
#include "platform/linux/Factories.h"
#include "platform/linux/cd/LinuxProcesses.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace ombrel::test {

// The application on the fake platform, except that the drive and the player are the real Linux ones,
// supervising the image that OMBREL_CD_DEVICE names.
class RealCd
{
public:
    explicit RealCd(const std::string &image)
    {
        ::setenv("OMBREL_CD_DEVICE", image.c_str(), 1);
        drive = linux_platform::makeOpticalDrive();
        processes = std::make_unique<linux_platform::LinuxProcesses>(linux_platform::sourceForPath(image),
            linux_platform::PlayerSettings { QStringLiteral(OMBREL_VCD_READER),
                { QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null") } });
        ::unsetenv("OMBREL_CD_DEVICE");
        platform = std::make_unique<Platform>(Platform { fake.clock, fake.events, fake.timer, fake.agent, fake.tray,
            fake.window, fake.about, fake.dialogs, fake.desktop, fake.files, *drive, *processes, fake.system,
            fake.startup, fake.locale, fake.log });
        app = std::make_unique<Ombrel>(*platform);
        fake.agent.loaded[modAssistant::kCharId] = "Test.acs";
        for (Control option : { Control::chkAutoPlayVCD, Control::chkHideAfterPlay, Control::chkEjectCDAfterClose,
                 Control::chkCloseAfterEjection, Control::chkOpenDataCD })
            app->options.setValue(option, 0);
        fake.timer.setInterval(1000);
        fake.timer.setEnabled(true);
    }

    // One simulated tick.
    void tick() { fake.events.advance(1000); }

    // Handles Qt's events and ticks until done() holds or the real deadline has passed.
    bool tickUntil(const std::function<bool()> &done, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            waitForEvents(50);
            tick();
        }
        return true;
    }

    // Handles Qt's events for up to ms milliseconds of real time.
    static void waitForEvents(int ms);

    FakePlatform fake;
    std::unique_ptr<OpticalDrive> drive;
    std::unique_ptr<linux_platform::LinuxProcesses> processes;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Ombrel> app;
};

} // namespace ombrel::test
