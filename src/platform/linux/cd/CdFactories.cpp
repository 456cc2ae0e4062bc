#include "platform/linux/Factories.h"
#include "platform/linux/cd/LinuxOpticalDrive.h"
#include "platform/linux/cd/LinuxProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace ombrel::linux_platform {

namespace {

// A disc image or a device named in the environment is supervised instead of the first drive.
std::optional<CdSource> supervisedSource()
{
    const char *override = std::getenv("OMBREL_CD_DEVICE");
    return chooseSource(override ? override : "", blockDeviceNames());
}

// The stream reader lives beside the program while it is built, in the library folder once installed;
// that folder is looked up beside the program first, so that a package installed under any prefix works.
QString readerProgram()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString &candidate : { programDir + QStringLiteral("/ombrel-vcd-read"),
             programDir + QStringLiteral("/../libexec/ombrel/ombrel-vcd-read") }) {
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    }
    return QStringLiteral(OMBREL_LIBEXEC_DIR "/ombrel-vcd-read");
}

} // namespace

std::unique_ptr<OpticalDrive> makeOpticalDrive()
{
    // Tests reach a stand-in udisks on a private bus instead of the system's.
    const char *bus = std::getenv("OMBREL_UDISKS_BUS_ADDRESS");
    DriveSettings settings;
    settings.udisksBus = QString::fromLocal8Bit(bus ? bus : "");
    return std::make_unique<LinuxOpticalDrive>(supervisedSource(), settings);
}

std::unique_ptr<Processes> makeProcesses()
{
    return std::make_unique<LinuxProcesses>(supervisedSource(), PlayerSettings { readerProgram(), {} });
}

} // namespace ombrel::linux_platform
