#include "platform/linux/CommandLine.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/base/Pictures.h"
#include "platform/linux/base/WindowSystem.h"
#include "platform/linux/instance/LockFolder.h"
#include "platform/linux/instance/SingleInstance.h"
#include "platform/linux/instance/TerminationWatcher.h"
#include "platform/linux/language/Translations.h"
#include "platform/linux/service/SessionClaim.h"
#include "shell/Ombrel.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Chooses the window system before Qt starts.
void choosePlatform()
{
    ombrel::linux_platform::chooseWindowSystem();
}

QString socketPath()
{
    return ombrel::linux_platform::lockSocketPath(
        { qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) },
        ::getuid());
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = ombrel::linux_platform::handleCommandLine(argc, argv))
        return *status;
    choosePlatform();
    QApplication application(argc, argv);
    // No display name: Qt would append it to every window title, and the boxes' titles are exact.
    QApplication::setApplicationName(QStringLiteral("ombrel"));
    QApplication::setDesktopFileName(QStringLiteral("ombrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    const ombrel::linux_platform::Translations translations(ombrel::linux_platform::chooseLanguage(
        ombrel::linux_platform::languageEnvironment(), ombrel::linux_platform::shippedLanguages()));

    // Two copies would fight over the profile file and the drive: a second start hands over and ends.
    ombrel::linux_platform::SingleInstance instance(socketPath());
    switch (ombrel::linux_platform::claimSession(instance)) {
    case ombrel::linux_platform::ClaimResult::Run:
        break;
    case ombrel::linux_platform::ClaimResult::OptionsOpened:
        // Whoever typed the command sees why nothing new appeared but the window.
        std::puts("Ombrel is already running; its options window was opened");
        return 0;
    case ombrel::linux_platform::ClaimResult::Ended:
        return 0;
    }

    QApplication::setWindowIcon(ombrel::linux_platform::Pictures::programIcon());
    ombrel::linux_platform::LinuxPlatform platform;
    ombrel::Ombrel ombrel(platform.platform());

    instance.setShowHandler([&ombrel] {
        ombrel.dispatch("second start", [&ombrel] { ombrel.iconMenu.menuCommand(ombrel::MenuItem::mnuOptions); });
    });
    // Ending by signal or with the session saves the settings as Exit does.
    ombrel::linux_platform::TerminationWatcher termination(
        [&ombrel] { ombrel.dispatch("terminate", [&ombrel] { ombrel.main.ExitProgram(); }); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, [&ombrel](QSessionManager &) {
        ombrel.dispatch("session end", [&ombrel] { ombrel.settings.SettingsAction("Save Setting"); });
    });

    ombrel.dispatch("start", [&] { ombrel.start(); });
    if (ombrel.ended())
        return 0;
    return QApplication::exec();
}
