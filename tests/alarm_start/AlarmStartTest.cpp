#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <gtest/gtest.h>

namespace {

// How far ahead of the start the alarm is stored: time enough for the program to load its settings.
constexpr int kLeadSeconds = 12;

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString &path, const QString &text, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    file.close();
    if (executable)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

bool waitFor(const std::function<bool()> &condition, int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QString clockText(const QTime &time)
{
    return QStringLiteral("%1:%2:%3").arg(time.hour()).arg(time.minute()).arg(time.second());
}

// The profile with every start-up greeting off, so that the first tick comes a second after start.
QString profile(const QString &alarm, const QString &application)
{
    return QStringLiteral("[Assistant]\r\nBallonEffect=1\r\nAssistant=0\r\nSoundEffect=0\r\nSpeakTime=0\r\n"
                          "ShowAssistant=1\r\nRandomAssistants=0\r\n"
                          "[Play VCD]\r\nAutoPlayVCD=0\r\nHideAfterPlay=1\r\nEjectCDAfterClose=0\r\n"
                          "CloseAfterEjection=0\r\nOpenDataCD=0\r\n"
                          "[StartUp]\r\nRunAtStartup=0\r\nTime=0\r\nData=0\r\nText=0\r\n"
                          "TextToSpeak=Welcome to ombrel 1.0\r\n"
                          "[Timer]\r\nOption=2\r\nEnable&Disable=1\r\nTimerTime=%1\r\nApplicatonPath=%2\r\n")
        .arg(alarm, application);
}

} // namespace

TEST(AlarmStart, OpensTheApplicationAtTheAlarmSecond)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.path() + QStringLiteral("/home");
    const QString data = home + QStringLiteral("/.local/share");
    const QString stubs = root.path() + QStringLiteral("/bin");
    const QString runtime = root.path() + QStringLiteral("/runtime");
    for (const QString &folder :
        { data + QStringLiteral("/ombrel"), home + QStringLiteral("/.config"), stubs, runtime })
        ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Anything that would end the session only leaves a note here.
    const QString forbidden = root.path() + QStringLiteral("/forbidden.log");
    for (const QString &name : { QStringLiteral("systemctl"), QStringLiteral("shutdown"), QStringLiteral("reboot") })
        ASSERT_TRUE(writeText(stubs + QLatin1Char('/') + name,
            QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2'\n").arg(name, forbidden), true));

    const QString marker = root.path() + QStringLiteral("/opened");
    const QString application = root.path() + QStringLiteral("/alarm application.sh");
    ASSERT_TRUE(writeText(application,
        QStringLiteral("#!/bin/sh\n/bin/date -u +%H:%M:%S > '%1.part'\n"
                       "/bin/mv '%1.part' '%1'\n")
            .arg(marker),
        true));

    const QTime ahead = QDateTime::currentDateTimeUtc().time().addSecs(kLeadSeconds);
    const QTime alarm(ahead.hour(), ahead.minute(), ahead.second());
    ASSERT_GT(alarm, QDateTime::currentDateTimeUtc().time()) << "too close to midnight; run again";
    const QString ini = data + QStringLiteral("/ombrel/OBv10.ini");
    ASSERT_TRUE(writeText(ini, profile(alarm.toString(QStringLiteral("HH:mm:ss")), application)));

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("PATH"), stubs + QStringLiteral(":/usr/bin:/bin"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ombrel.alarm.debug=true"));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/system"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/session"));

    QProcess ombrel;
    ombrel.setProcessEnvironment(environment);
    ombrel.setWorkingDirectory(root.path());
    ombrel.setProcessChannelMode(QProcess::ForwardedChannels);
    ombrel.start(QStringLiteral(OMBREL_PROGRAM), {});
    ASSERT_TRUE(ombrel.waitForStarted(10000));

    const bool opened = waitFor([&] { return QFile::exists(marker); }, (kLeadSeconds + 20) * 1000);
    // The profile stores the alarm as off, saved before the application was started.
    const bool storedOff = waitFor([&] { return readText(ini).contains(QStringLiteral("Enable&Disable=0")); }, 5000);
    const bool stillRunning = ombrel.state() == QProcess::Running;
    ombrel.terminate();
    if (!ombrel.waitForFinished(5000)) {
        ombrel.kill();
        ombrel.waitForFinished(5000);
    }

    ASSERT_TRUE(opened) << "the application did not run";
    const QTime ran = QTime::fromString(readText(marker).trimmed(), QStringLiteral("HH:mm:ss"));
    ASSERT_TRUE(ran.isValid());
    EXPECT_GE(ran, alarm);
    EXPECT_LE(alarm.secsTo(ran), 1) << "ran at " << clockText(ran).toStdString() << " for "
                                    << clockText(alarm).toStdString();
    EXPECT_TRUE(storedOff) << readText(ini).toStdString();
    EXPECT_TRUE(readText(ini).contains(QStringLiteral("TimerTime=") + clockText(alarm)));
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(readText(forbidden), QString());
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
