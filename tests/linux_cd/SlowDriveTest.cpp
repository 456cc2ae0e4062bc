#include "RealCd.h"
#include "RemovableDisc.h"
#include "platform/linux/base/LinuxClock.h"
#include "platform/linux/base/LinuxEventLoop.h"
#include "platform/linux/base/LinuxTickSource.h"
#include "support/WatchedTickSource.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <map>
#include <thread>

using namespace ombrel;
using namespace ombrel::test;
using namespace std::chrono_literals;

namespace {

// A drive that takes two seconds to read each disc put in it, while the disc is put in and taken out.
TEST(SlowDrive, EveryWallClockSecondGetsOneTickOnTime)
{
    REQUIRE_ARTEFACTS();
    RemovableDisc disc;
    ASSERT_TRUE(disc.insertCopyOf(Artefacts::shared().dataIso));

    linux_platform::DriveSettings settings = RealCd::quickDrive();
    settings.survey = [](const linux_platform::CdSource &source) {
        std::this_thread::sleep_for(2s);
        return linux_platform::surveyDisc(source);
    };
    linux_platform::LinuxOpticalDrive drive(linux_platform::sourceForPath(disc.path()), settings);
    FakePlatform fake;
    linux_platform::LinuxClock clock;
    linux_platform::LinuxEventLoop events;
    std::vector<qint64> starts;
    test::WatchedTickSource tickSource([&] { starts.push_back(QDateTime::currentMSecsSinceEpoch()); });
    Platform platform { clock, events, tickSource, fake.agent, fake.icon, fake.window, fake.about, fake.dialogs,
        fake.desktop, fake.files, fake.disk, drive, fake.processes, fake.system, fake.autostart, fake.locale,
        fake.log };
    Ombrel app(platform);
    fake.agent.loaded[modAssistant::kCharId] = "Test.acs";
    for (Control option : { Control::chkAutoPlayVCD, Control::chkHideAfterPlay, Control::chkEjectCDAfterClose,
             Control::chkCloseAfterEjection, Control::chkOpenDataCD })
        app.options.setValue(option, 0);
    tickSource.setInterval(1000);
    tickSource.setEnabled(true);

    // Out at 5 s, in at 8 s, out at 13 s, in at 15 s: three more readings of two seconds each.
    QEventLoop loop;
    for (auto [at, out] : { std::pair { 5000, true }, { 8000, false }, { 13000, true }, { 15000, false } })
        QTimer::singleShot(at, &loop, [&, out = out] { out ? disc.takeOut() : disc.putBack(); });
    QTimer::singleShot(20500, &loop, &QEventLoop::quit);
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    loop.exec();
    tickSource.setEnabled(false);

    std::map<qint64, int> ticksInSecond;
    qint64 latest = 0;
    for (qint64 at : starts) {
        ++ticksInSecond[at / 1000];
        latest = std::max(latest, at % 1000 - linux_platform::LinuxTickSource::kPhaseMs);
    }
    for (qint64 second = start / 1000 + 1; second < start / 1000 + 20; ++second)
        EXPECT_EQ(ticksInSecond[second], 1) << "second " << second - start / 1000;
    EXPECT_LE(latest, 200) << "a tick started that many milliseconds late";
    // The drive was really read each time, and each insertion was reported.
    EXPECT_GE(drive.surveys(), 3);
    EXPECT_EQ(fake.agent.callsOf("speak").size(), 3u);
}

} // namespace
