#include "platform/linux/CommandLine.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/base/Pictures.h"
#include "platform/linux/base/WindowSystem.h"
#include "platform/linux/instance/LockFolder.h"
#include "platform/linux/instance/SingleInstance.h"
#include "platform/linux/language/Translations.h"
#include "platform/linux/service/SessionClaim.h"
#include "shell/Ombrel.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = ombrel::linux_platform::handleCommandLine(argc, argv))
        return *status;
    // Before Qt starts.
    ombrel::linux_platform::chooseWindowSystem();
    QApplication application(argc, argv);
    // No display name: Qt would append it to every window title, and the boxes' titles are exact.
    QApplication::setApplicationName(QStringLiteral("ombrel"));
    QApplication::setDesktopFileName(QStringLiteral("ombrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    const ombrel::linux_platform::Translations translations(ombrel::linux_platform::chooseLanguage(
        ombrel::linux_platform::languageEnvironment(), ombrel::linux_platform::shippedLanguages()));

    // Two copies would fight over the profile file and the drive: a second start hands over and ends.
    ombrel::linux_platform::SingleInstance instance(ombrel::linux_platform::userLockSocketPath());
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
    // Later starts, signals to end and the session's end reach the program through the platform.
    ombrel::linux_platform::LinuxPlatform platform(&instance);
    ombrel::Ombrel ombrel(platform.platform());

    ombrel.dispatch("start", [&] { ombrel.start(); });
    if (ombrel.ended())
        return 0;
    return QApplication::exec();
}
