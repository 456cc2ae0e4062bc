#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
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

// The program on a temporary home whose profile stores an alarm a few seconds ahead that opens a stub
// application; anything that would end the session is a stub too.
class AlarmStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const QString &folder : { data(), home() + QStringLiteral("/.config"), stubs(), runtime() })
            ASSERT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const QString &name :
            { QStringLiteral("systemctl"), QStringLiteral("shutdown"), QStringLiteral("reboot") })
            ASSERT_TRUE(writeText(stubs() + QLatin1Char('/') + name,
                QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2'\n").arg(name, forbidden()), true));
        ASSERT_TRUE(writeText(application(),
            QStringLiteral("#!/bin/sh\n/bin/date -u +%H:%M:%S > '%1.part'\n"
                           "/bin/mv '%1.part' '%1'\n")
                .arg(marker()),
            true));
        const QTime ahead = QDateTime::currentDateTimeUtc().time().addSecs(kLeadSeconds);
        m_alarm = QTime(ahead.hour(), ahead.minute(), ahead.second());
        ASSERT_GT(m_alarm, QDateTime::currentDateTimeUtc().time()) << "too close to midnight; run again";
        ASSERT_TRUE(writeText(profileFile(), profile(m_alarm.toString(QStringLiteral("HH:mm:ss")), application())));
    }

    void TearDown() override
    {
        m_ombrel.terminate();
        if (!m_ombrel.waitForFinished(5000)) {
            m_ombrel.kill();
            m_ombrel.waitForFinished(5000);
        }
        EXPECT_EQ(readText(forbidden()), QString());
    }

    QString home() const { return m_root.path() + QStringLiteral("/home"); }
    QString data() const { return home() + QStringLiteral("/.local/share/ombrel"); }
    QString stubs() const { return m_root.path() + QStringLiteral("/bin"); }
    QString runtime() const { return m_root.path() + QStringLiteral("/runtime"); }
    QString forbidden() const { return m_root.path() + QStringLiteral("/forbidden.log"); }
    QString marker() const { return m_root.path() + QStringLiteral("/opened"); }
    QString application() const { return m_root.path() + QStringLiteral("/alarm application.sh"); }
    QString profileFile() const { return data() + QStringLiteral("/OBv10.ini"); }
    QString root() const { return m_root.path(); }

    // Starts command (the program itself when empty) with the test's environment.
    void start(const QString &command = {}, const QStringList &arguments = {})
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QStringLiteral("PATH"), stubs() + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ombrel.alarm.debug=true"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/system"));
        environment.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/session"));
        m_ombrel.setProcessEnvironment(environment);
        m_ombrel.setWorkingDirectory(m_root.path());
        m_ombrel.setProcessChannelMode(QProcess::ForwardedChannels);
        m_ombrel.start(command.isEmpty() ? QStringLiteral(OMBREL_PROGRAM) : command, arguments);
        ASSERT_TRUE(m_ombrel.waitForStarted(10000));
    }

    // Waits for the application to run, and expects it to have run in the alarm's second.
    void expectOpenedAtTheAlarmSecond()
    {
        ASSERT_TRUE(waitFor([&] { return QFile::exists(marker()); }, (kLeadSeconds + 20) * 1000))
            << "the application did not run";
        const QTime ran = QTime::fromString(readText(marker()).trimmed(), QStringLiteral("HH:mm:ss"));
        ASSERT_TRUE(ran.isValid());
        EXPECT_GE(ran, m_alarm);
        EXPECT_LE(m_alarm.secsTo(ran), 1)
            << "ran at " << clockText(ran).toStdString() << " for " << clockText(m_alarm).toStdString();
        EXPECT_EQ(m_ombrel.state(), QProcess::Running);
    }

    qint64 processId() const { return m_ombrel.processId(); }
    const QTime &alarm() const { return m_alarm; }

private:
    QTemporaryDir m_root;
    QTime m_alarm;
    QProcess m_ombrel;
};

TEST_F(AlarmStart, OpensTheApplicationAtTheAlarmSecond)
{
    start();

    expectOpenedAtTheAlarmSecond();
    // The profile stores the alarm as off, saved before the application was started.
    EXPECT_TRUE(waitFor([&] { return readText(profileFile()).contains(QStringLiteral("Enable&Disable=0")); }, 5000))
        << readText(profileFile()).toStdString();
    EXPECT_TRUE(readText(profileFile()).contains(QStringLiteral("TimerTime=") + clockText(alarm())));
}

// The only character cannot be read: its failure box opens at start and nobody ever answers it.
TEST_F(AlarmStart, OpensTheApplicationWhileAFailureBoxWaitsForAClick)
{
    ASSERT_TRUE(QDir().mkpath(data() + QStringLiteral("/MSAgent/Chars")));
    ASSERT_TRUE(writeText(data() + QStringLiteral("/MSAgent/Chars/Broken.ACS"), QStringLiteral("no character")));

    start();

    expectOpenedAtTheAlarmSecond();
}

// The profile's folder is a full disk from the start (a private mount, so nothing else sees it): no character
// could be copied there, and the alarm's release cannot be saved. The stored alarm still opens the application
// at its second, and once there is room again the release reaches the file.
TEST_F(AlarmStart, OnAFullDiskOpensTheApplicationAndSavesWhenThereIsRoom)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "needs unshare (util-linux)";
    QProcess probe;
    probe.start(unshare,
        { QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount -t tmpfs -o size=64k ombrel-probe \"$0\""), root() });
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "needs unshare --mount and mount -t tmpfs (root)";
    const QString stored = root() + QStringLiteral("/stored.ini");
    ASSERT_TRUE(QFile::rename(profileFile(), stored));

    start(unshare,
        { QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
            QStringLiteral("-c"),
            QStringLiteral("mount -t tmpfs -o size=256k ombrel-full \"$0\" && cp \"$1\" \"$0/OBv10.ini\" && "
                           "{ dd if=/dev/zero of=\"$0/filler\" bs=4k 2>/dev/null; exec \"$2\"; }"),
            data(), stored, QStringLiteral(OMBREL_PROGRAM) });
    // The program's own view of its folder.
    const QString folder = QStringLiteral("/proc/%1/root%2").arg(processId()).arg(data());

    expectOpenedAtTheAlarmSecond();
    QThread::sleep(2);
    EXPECT_TRUE(readText(folder + QStringLiteral("/OBv10.ini")).contains(QStringLiteral("Enable&Disable=1")))
        << "the file stays whole";

    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/filler")));
    EXPECT_TRUE(waitFor(
        [&] { return readText(folder + QStringLiteral("/OBv10.ini")).contains(QStringLiteral("Enable&Disable=0")); },
        10000))
        << readText(folder + QStringLiteral("/OBv10.ini")).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
