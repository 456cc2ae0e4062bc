#pragma once

#include "Artefacts.h"
#include "FakePlatform.h"
#include "platform/linux/Factories.h"
#include "platform/linux/cd/LinuxOpticalDrive.h"
#include "platform/linux/cd/LinuxProcesses.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace ombrel::test {

// The application on the fake platform, except that the drive and the player are the real Linux ones,
// supervising an image. The drive looks at its image five times a second.
class RealCd
{
public:
    explicit RealCd(const std::string &image, linux_platform::DriveSettings settings = quickDrive())
    {
        drive = std::make_unique<linux_platform::LinuxOpticalDrive>(linux_platform::sourceForPath(image), settings);
        processes = std::make_unique<linux_platform::LinuxProcesses>(linux_platform::sourceForPath(image),
            linux_platform::PlayerSettings { QStringLiteral(OMBREL_VCD_READER),
                { QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null") } });
        platform = std::make_unique<Platform>(Platform { fake.clock, fake.events, fake.ticks, fake.agent, fake.icon,
            fake.window, fake.about, fake.dialogs, fake.desktop, fake.files, fake.disk, *drive, *processes, fake.system,
            fake.autostart, fake.locale, fake.log });
        app = std::make_unique<Ombrel>(*platform);
        fake.agent.loaded[modAssistant::kCharId] = "Test.acs";
        for (Control option : { Control::chkAutoPlayVCD, Control::chkHideAfterPlay, Control::chkEjectCDAfterClose,
                 Control::chkCloseAfterEjection, Control::chkOpenDataCD })
            app->options.setValue(option, 0);
        fake.ticks.setInterval(1000);
        fake.ticks.setEnabled(true);
    }

    static linux_platform::DriveSettings quickDrive()
    {
        linux_platform::DriveSettings settings;
        settings.period = std::chrono::milliseconds(200);
        return settings;
    }

    // One simulated tick, once the drive has answered.
    void tick()
    {
        waitForDrive();
        fake.events.advance(1000);
    }

    // Handles Qt's events until the drive's thread has looked at the image.
    void waitForDrive()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (drive->latest().presence == linux_platform::DiscState::Presence::Unknown
            && std::chrono::steady_clock::now() < deadline)
            waitForEvents(10);
    }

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
    std::unique_ptr<linux_platform::LinuxOpticalDrive> drive;
    std::unique_ptr<linux_platform::LinuxProcesses> processes;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Ombrel> app;
};

} // namespace ombrel::test
