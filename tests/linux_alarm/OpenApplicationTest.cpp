/*
 * Checks how LinuxDesktop::openApplication starts what it is given: an executable path runs
 * directly with no arguments, a bare name is looked up on PATH only, and any other path, present
 * or not, goes to xdg-open as one argument. PATH holds only the stub folder, so the stub xdg-open
 * logs each call as a line of bracketed arguments, read through opened().
 */
#include "TestSupport.h"
#include "platform/Types.h"
#include "platform/linux/base/LinuxDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::test;
using ombrel::linux_platform::LinuxDesktop;

namespace {

// A folder for the files to open; the xdg-open stub records what it was given.
class OpenApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Removed first, so an empty log means the opener was not called in this test.
        QFile::remove(stubs().logOf(QStringLiteral("xdg-open")));
    }
    QString path(const QString &name) const { return folder.path() + QLatin1Char('/') + name; }
    // A script that writes its own name and arguments into marker when it runs.
    void writeRecordingScript(const QString &scriptPath, const QString &marker) const
    {
        // Overwrites marker with $0 and each argument in brackets, then a newline: "[]" after the
        // path means no arguments, and the newline shows the line is complete.
        writeScript(
            scriptPath, QStringLiteral("{ printf '%s' \"$0\"; printf '[%s]' \"$@\"; echo; } > '%1'\n").arg(marker));
    }
    static QString opened() { return readText(stubs().logOf(QStringLiteral("xdg-open"))); }

    QTemporaryDir folder;
    LinuxDesktop desktop;
};

} // namespace

TEST_F(OpenApplicationTest, AnExecutableStartsDirectlyWithoutArguments)
{
    const QString script = path(QStringLiteral("tool.sh"));
    writeRecordingScript(script, path(QStringLiteral("ran")));

    desktop.openApplication(script.toStdString());

    // The program starts in the background, so the marker is waited for rather than read at once.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(path(QStringLiteral("ran"))); }));
    EXPECT_TRUE(waitFor([&] { return readText(path(QStringLiteral("ran"))) == script + QStringLiteral("[]\n"); }));
    EXPECT_EQ(opened(), QString());
}

// The path is one argument of its own: quotes and shell syntax in it are only characters of a name.
TEST_F(OpenApplicationTest, QuotesAndShellSyntaxInThePathRunNothing)
{
    // Quotes, a semicolon, $() and backticks: if any shell read these names, a file named pwned
    // would appear in the folder or the current folder.
    const QString trap = QStringLiteral("a\" ; touch pwned ; \"b $(touch pwned) `touch pwned`");
    const QString script = path(trap + QStringLiteral(".sh"));
    writeRecordingScript(script, path(QStringLiteral("ran")));
    QFile document(path(trap + QStringLiteral(".txt")));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();

    desktop.openApplication(script.toStdString());
    desktop.openApplication(document.fileName().toStdString());

    ASSERT_TRUE(waitFor([&] {
        return readText(path(QStringLiteral("ran"))).endsWith(QLatin1Char('\n'))
            && opened().endsWith(QLatin1Char('\n'));
    }));
    EXPECT_EQ(readText(path(QStringLiteral("ran"))), script + QStringLiteral("[]\n"));
    // The document must reach xdg-open as exactly one argument, its name unchanged.
    EXPECT_EQ(opened(), QLatin1Char('[') + document.fileName() + QStringLiteral("]\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("pwned")));
}

TEST_F(OpenApplicationTest, AnyOtherFileGoesToTheDesktopOpener)
{
    const QString document = path(QStringLiteral("-notes.txt"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QString previous = QDir::currentPath();
    // The folder is put back before the opener runs, so the relative name must be resolved during
    // the call; the log must show the absolute path, which no longer starts with a dash.
    QDir::setCurrent(folder.path());
    desktop.openApplication("-notes.txt");
    QDir::setCurrent(previous);

    ASSERT_TRUE(waitFor([] { return opened().endsWith(QLatin1Char('\n')); }));
    EXPECT_EQ(opened(), QStringLiteral("[%1]\n").arg(document));
}

TEST_F(OpenApplicationTest, AMissingFileIsStillHandedToTheOpener)
{
    // A path that does not exist is neither refused nor changed.
    desktop.openApplication("C:\\Windows\\NotePad.exe");

    ASSERT_TRUE(waitFor([] { return opened().endsWith(QLatin1Char('\n')); }));
    EXPECT_EQ(opened(), QStringLiteral("[C:\\Windows\\NotePad.exe]\n"));
}

TEST_F(OpenApplicationTest, ABareProgramNameIsFoundOnPath)
{
    const QString marker = path(QStringLiteral("ran"));
    // The stub folder is the only PATH entry, so a script written there is found by bare name and
    // $0 shows its full path.
    const QString program = stubs().folder + QStringLiteral("/ombrel-test-tool");
    writeRecordingScript(program, marker);

    desktop.openApplication("ombrel-test-tool");

    ASSERT_TRUE(waitFor([&] { return readText(marker).endsWith(QLatin1Char('\n')); }));
    EXPECT_EQ(readText(marker), program + QStringLiteral("[]\n"));
    EXPECT_EQ(opened(), QString());
    QFile::remove(program);
}

// A program of that name in the folder the program was started from is never run in its place.
TEST_F(OpenApplicationTest, ABareNameIsLookedUpOnPathOnly)
{
    const QString name = QStringLiteral("ombrel-test-here");
    writeRecordingScript(path(name), path(QStringLiteral("ran-here")));
    const QString onPath = stubs().folder + QLatin1Char('/') + name;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());

    // With the script only in the current folder the bare name is not found and the call throws;
    // once a script of that name is on PATH, the same call runs that one and never the local one.
    EXPECT_THROW(desktop.openApplication(name.toStdString()), PlatformError);
    writeRecordingScript(onPath, path(QStringLiteral("ran-on-path")));
    desktop.openApplication(name.toStdString());
    QDir::setCurrent(previous);

    EXPECT_TRUE(waitFor([&] { return readText(path(QStringLiteral("ran-on-path"))).endsWith(QLatin1Char('\n')); }));
    EXPECT_EQ(readText(path(QStringLiteral("ran-on-path"))), onPath + QStringLiteral("[]\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("ran-here"))));
    EXPECT_EQ(opened(), QString());
    QFile::remove(onPath);
}

TEST_F(OpenApplicationTest, AnEmptyPathIsRefused)
{
    EXPECT_THROW(desktop.openApplication(""), PlatformError);
    EXPECT_EQ(opened(), QString());
}
