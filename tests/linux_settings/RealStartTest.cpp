#include "platform/linux/settings/XdgAutostartEntry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using ombrel::linux_platform::XdgAutostartEntry;

namespace {

constexpr int kDeadlineMs = 60000;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The profile a first run writes, byte for byte.
const QByteArray kDefaultProfile = readAll(QStringLiteral(OMBREL_GOLDEN_DIR "/OBv10-defaults.ini"));

struct FileStamp
{
    ino_t inode = 0;
    long seconds = 0;
    long nanoseconds = 0;
    QByteArray bytes;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stamp(const QString &path)
{
    struct stat info
    {
    };
    stat(QFile::encodeName(path).constData(), &info);
    return { info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec, readAll(path) };
}

// The program running on a temporary home, with its settings and shell diagnostics collected.
class Program
{
public:
    Program(const QString &home, const QProcessEnvironment &extra)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(
            QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ombrel.settings.debug=true;ombrel.shell.debug=true"));
        env.insert(extra);
        QDir().mkpath(home + QStringLiteral("/run"));
        QFile::setPermissions(
            home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(OMBREL_PROGRAM), {});
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    // Waits until condition holds, handing each wait step to step; false at the deadline or when the
    // program has ended without it.
    bool waitFor(const std::function<bool()> &condition, const std::function<void()> &step = {})
    {
        QDeadlineTimer deadline(kDeadlineMs);
        while (!condition()) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return condition();
            if (step)
                step();
            m_process.waitForReadyRead(200);
            m_output += QString::fromLocal8Bit(m_process.readAll());
        }
        return true;
    }
    const QString &output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

class RealStart : public ::testing::Test
{
protected:
    QString profile() const { return m_home.filePath(QStringLiteral(".local/share/ombrel/OBv10.ini")); }
    QString entry() const { return m_home.filePath(QStringLiteral(".config/autostart/Ombrel v1.0.desktop")); }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};

// The load has made all its writes once it has ended, or once it has got past its first key and stopped at
// a message box that a change handling shows.
bool loadSettled(const QString &output)
{
    const qsizetype begun = output.indexOf(QStringLiteral("settings load"));
    if (begun < 0)
        return false;
    return output.indexOf(QStringLiteral("settings loaded"), begun) >= 0
        || output.indexOf(QStringLiteral("error: "), begun) >= 0;
}

TEST_F(RealStart, FirstStartWritesTheDefaultsAndTheNextWritesNothing)
{
    {
        Program first(home(), {});
        EXPECT_TRUE(first.waitFor([&] { return readAll(profile()) == kDefaultProfile; }))
            << first.output().toStdString();
    }
    ASSERT_EQ(readAll(profile()), kDefaultProfile);
    const FileStamp before = stamp(profile());

    Program second(home(), {});
    EXPECT_TRUE(second.waitFor([&] { return loadSettled(second.output()); })) << second.output().toStdString();
    EXPECT_TRUE(stamp(profile()) == before);
}

// The profile is the same in every language: keys, sections and values, and the start-up entry's name.
TEST_F(RealStart, FirstStartInAnotherLanguageWritesTheSameDefaults)
{
    for (const char *language : { "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8" }) {
        QFile::remove(profile());
        QFile::remove(entry());
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("LANG"), QString::fromLatin1(language));
        Program start(home(), extra);
        EXPECT_TRUE(start.waitFor([&] { return loadSettled(start.output()); })) << start.output().toStdString();
        EXPECT_EQ(readAll(profile()), kDefaultProfile) << language;
        EXPECT_TRUE(QFile::exists(entry())) << language;
    }
}

// The stored character was deleted since: the first one stands in, and every other stored value stays, the
// start-up entry off among them; nothing is written.
TEST_F(RealStart, DeletedCharacterLeavesTheOtherValuesStored)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(profile()).path()));
    QFile file(profile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Assistant]\nBallonEffect=0\nAssistant=40\nSoundEffect=0\nSpeakTime=0\nShowAssistant=0\n"
               "RandomAssistants=0\n[Play VCD]\nAutoPlayVCD=1\nHideAfterPlay=0\nEjectCDAfterClose=0\n"
               "CloseAfterEjection=0\nOpenDataCD=0\n[StartUp]\nRunAtStartup=0\nTime=0\nData=0\nText=0\n"
               "TextToSpeak=Good morning\n[Timer]\nOption=2\nEnable&Disable=0\nTimerTime=7:30:0\n"
               "ApplicatonPath=/usr/bin/xclock\n");
    file.close();
    const FileStamp before = stamp(profile());

    Program program(home(), {});
    EXPECT_TRUE(program.waitFor([&] { return loadSettled(program.output()); })) << program.output().toStdString();

    EXPECT_TRUE(stamp(profile()) == before) << readAll(profile()).toStdString();
    EXPECT_TRUE(readAll(entry()).contains("Hidden=true\n")) << readAll(entry()).toStdString();
}

// Under a virtual X server, so that the message boxes that a start without any character shows can be
// answered; the entry is written once the load has got past them.
TEST_F(RealStart, FirstStartRegistersTheProgramPath)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";

    QProcess server;
    server.start(xvfb,
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    QByteArray number;
    QDeadlineTimer serverDeadline(kDeadlineMs);
    while (!number.endsWith('\n') && !serverDeadline.hasExpired() && server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(200);
        number += server.readAllStandardOutput();
    }
    ASSERT_TRUE(number.endsWith('\n')) << "Xvfb did not start";
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    QProcessEnvironment extra;
    extra.insert(QStringLiteral("DISPLAY"), display);
    extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    {
        Program program(home(), extra);
        auto answerBoxes = [&] {
            QProcess search;
            search.setProcessEnvironment(extra);
            search.start(xdotool,
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^Ombrel v1.0$") });
            search.waitForFinished(5000);
            for (const QByteArray &id : search.readAllStandardOutput().split('\n')) {
                if (id.trimmed().isEmpty())
                    continue;
                QProcess key;
                key.setProcessEnvironment(extra);
                key.start(xdotool,
                    { QStringLiteral("key"), QStringLiteral("--window"), QString::fromLatin1(id.trimmed()),
                        QStringLiteral("Return") });
                key.waitForFinished(5000);
            }
        };
        EXPECT_TRUE(program.waitFor([&] { return QFileInfo::exists(entry()); }, answerBoxes))
            << program.output().toStdString();
    }
    server.kill();
    server.waitForFinished(10000);

    const std::string path = QFileInfo(QStringLiteral(OMBREL_PROGRAM)).canonicalFilePath().toStdString();
    EXPECT_EQ(readAll(entry()).toStdString(), XdgAutostartEntry::entryText("Ombrel v1.0", path));
    EXPECT_NE(readAll(entry()).indexOf(QByteArray("Exec=\"") + QByteArray::fromStdString(path) + "\"\n"), -1);
    // The session passes the entry by once the file it names is gone; here it is the program itself.
    EXPECT_NE(readAll(entry()).indexOf(QByteArray("\nTryExec=") + QByteArray::fromStdString(path) + "\n"), -1);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isExecutable());
    EXPECT_EQ(readAll(profile()), kDefaultProfile);
}

} // namespace
