// Loads one character file with the real control, shows it and lets its rest pose run for a while, then
// prints what that cost. Run by the tests under a memory and time limit, and by hand on any file:
//   character_probe <characters folder> <file name> <milliseconds>
// Exit status 0: loaded and ran; 2: the file was refused (the reason on standard error).
#include "platform/Types.h"
#include "platform/linux/character/LinuxCharacterControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <characters folder> <file name> <milliseconds>\n", argv[0]);
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ombrel::linux_platform::LinuxCharacterControl control(QString::fromLocal8Bit(argv[1]), QString());
    QElapsedTimer clock;
    clock.start();
    try {
        control.load("CharId", argv[2]);
        control.show("CharId");
        control.play("CharId", "RestPose");
    } catch (const ombrel::PlatformError &error) {
        std::fprintf(stderr, "refused: %s\n", error.what());
        std::printf("load_ms %lld\n", static_cast<long long>(clock.elapsed()));
        return 2;
    }
    const qint64 loadMs = clock.elapsed();
    QTimer::singleShot(std::atoi(argv[3]), &application, &QCoreApplication::quit);
    QApplication::exec();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("load_ms %lld peak_kib %ld\n", static_cast<long long>(loadMs), usage.ru_maxrss);
    return 0;
}
