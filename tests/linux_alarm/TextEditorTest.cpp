/*
 * Checks how LinuxDesktop finds the default text editor through the XDG MIME lists and desktop
 * entries, and how it turns an entry into a command. Each test points the XDG data and config
 * variables into its own temporary folder and restores them in TearDown; entries go under
 * data/applications, and stubs on PATH log their arguments. The xdg-mime stub sleeps after
 * logging, so any call to it shows in its log and slows the test.
 */
#include "TestSupport.h"
#include "platform/Types.h"
#include "platform/linux/base/DesktopEntry.h"
#include "platform/linux/base/LinuxDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace ombrel;
using namespace ombrel::test;
using ombrel::linux_platform::DesktopEntry;
using ombrel::linux_platform::LinuxDesktop;

namespace {

// Private XDG data and config folders holding the text editor's desktop entry and the user's default for
// plain text, and an xdg-mime on PATH that would take its time and must not be asked.
class TextEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        savedDataDirs = qgetenv("XDG_DATA_DIRS");
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        savedConfigDirs = qgetenv("XDG_CONFIG_DIRS");
        // Saved so TearDown can restore them for the tests that follow.
        savedDesktop = qgetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", path(QStringLiteral("system")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", path(QStringLiteral("system-config")).toLocal8Bit());
        // With the desktop named Test, config/test-mimeapps.list is the desktop's own list, read
        // before config/mimeapps.list, as the cases below rely on.
        qputenv("XDG_CURRENT_DESKTOP", "Test:Other");
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("config"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data/applications"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("system/applications"))));
        writeScript(stub(QStringLiteral("xdg-mime")),
            QStringLiteral("{ printf '[%s]' \"$@\"; echo; } >> '%1'\nsleep 6\n")
                .arg(stubs().logOf(QStringLiteral("xdg-mime"))));
        writeRecording(stub(QStringLiteral("x-terminal-emulator")));
    }
    void TearDown() override
    {
        // Every stub any test makes is removed with its log, so a leftover log cannot satisfy a
        // later test.
        for (const QString &name : { QStringLiteral("xdg-mime"), QStringLiteral("x-terminal-emulator"),
                 QStringLiteral("gio"), QStringLiteral("ombrel-test-editor"), QStringLiteral("ombrel-desktop-editor"),
                 QStringLiteral("ombrel-cached-editor") }) {
            QFile::remove(stub(name));
            QFile::remove(stubs().logOf(name));
        }
        qputenv("XDG_DATA_HOME", savedDataHome);
        qputenv("XDG_DATA_DIRS", savedDataDirs);
        qputenv("XDG_CONFIG_HOME", savedConfigHome);
        qputenv("XDG_CONFIG_DIRS", savedConfigDirs);
        qputenv("XDG_CURRENT_DESKTOP", savedDesktop);
    }

    QString path(const QString &name) const { return folder.path() + QLatin1Char('/') + name; }
    static QString stub(const QString &name) { return stubs().folder + QLatin1Char('/') + name; }
    // A program that writes its arguments, each in brackets, to its log beside the stubs.
    static void writeRecording(const QString &program)
    {
        writeScript(program,
            QStringLiteral("{ printf '[%s]' \"$@\"; echo; } >> '%1'\n")
                .arg(stubs().logOf(QFileInfo(program).fileName())));
    }
    void setDefault(const QString &desktopId, const QString &list = QStringLiteral("config/mimeapps.list")) const
    {
        QFile file(path(list));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each call rewrites the whole file; the text/plain default is the last line, after an
        // Added Associations entry and a default for another type.
        file.write("[Added Associations]\ntext/plain=added.desktop\n[Default Applications]\nimage/png=viewer.desktop\n"
                   "text/plain="
            + desktopId.toUtf8() + "\n");
    }
    void writeEntry(const QString &relative, const QString &lines) const
    {
        const QString file = path(QStringLiteral("data/applications/") + relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile entry(file);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Name and Icon feed the %c and %i codes; the trailing action group has an Exec of its
        // own, which must never be the one used.
        entry.write(("[Desktop Entry]\nType=Application\nName=Editor\nIcon=accessories-text-editor\n" + lines
            + "\n[Desktop Action new-window]\nExec=wrong-group\n")
                        .toUtf8());
    }

    QTemporaryDir folder;
    QByteArray savedDataHome;
    QByteArray savedDataDirs;
    QByteArray savedConfigHome;
    QByteArray savedConfigDirs;
    QByteArray savedDesktop;
};

} // namespace

// What starts the entry: gio when it is there, else the entry's own command line, taken apart as the
// desktop entry rules say and handed over as an argument vector.
TEST_F(TextEditorTest, TheEntryBecomesAnArgumentVector)
{
    // The file name holds a blank and a semicolon and must still arrive as a single argument.
    const QString editor = path(QStringLiteral("my editor; touch pwned"));
    writeRecording(editor);
    writeRecording(stub(QStringLiteral("ombrel-test-editor")));
    const QString entryPath = path(QStringLiteral("data/applications/editor.desktop"));
    struct Case
    {
        const char *what;
        QString lines;
        bool gio;
        QStringList command;
    };
    const std::vector<Case> cases = {
        { "gio starts the entry itself", QStringLiteral("Exec=ombrel-test-editor %U"), true,
            { stub(QStringLiteral("gio")), QStringLiteral("launch"), entryPath } },
        { "file codes open no file", QStringLiteral("Exec=ombrel-test-editor --new-window %U %f"), false,
            { stub(QStringLiteral("ombrel-test-editor")), QStringLiteral("--new-window") } },
        { "quoted arguments", QStringLiteral("Exec=\"%1\" --title \"a \\\\\"b\\\\\" $x\" %F").arg(editor), false,
            { editor, QStringLiteral("--title"), QStringLiteral("a \"b\" $x") } },
        { "escaped blanks and other codes", QStringLiteral("Exec=ombrel-test-editor\\s--name=%c %i %k 100%%"), false,
            { stub(QStringLiteral("ombrel-test-editor")), QStringLiteral("--name=Editor"), QStringLiteral("--icon"),
                QStringLiteral("accessories-text-editor"), entryPath, QStringLiteral("100%") } },
        { "in a terminal", QStringLiteral("Exec=ombrel-test-editor -n\nTerminal=true"), false,
            { stub(QStringLiteral("x-terminal-emulator")), QStringLiteral("-e"), QStringLiteral("ombrel-test-editor"),
                QStringLiteral("-n") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // gio is present only for the case that asks for it, so the others show the entry's own
        // command line.
        QFile::remove(stub(QStringLiteral("gio")));
        if (c.gio)
            writeRecording(stub(QStringLiteral("gio")));
        writeEntry(QStringLiteral("editor.desktop"), c.lines);

        const std::optional<DesktopEntry> entry = DesktopEntry::find(QStringLiteral("editor.desktop"));

        ASSERT_TRUE(entry);
        // The program is resolved on PATH to the stub's full path, while in a terminal it stays a
        // bare name after -e.
        EXPECT_EQ(LinuxDesktop::launchCommand(*entry), c.command);
    }
}

// A line a shell would have to sort out is refused rather than guessed at.
TEST_F(TextEditorTest, ACommandLineBreakingTheQuotingRulesIsRefused)
{
    // A pipe, a command substitution, an unclosed double quote, an unknown %z, single quotes and a
    // line holding only a field code all leave no command.
    for (const char *exec : { "ombrel-test-editor | touch pwned", "ombrel-test-editor $(touch pwned)",
             "\"ombrel-test-editor", "ombrel-test-editor %z", "ombrel-test-editor 'a b'", "%U" }) {
        SCOPED_TRACE(exec);
        writeEntry(QStringLiteral("editor.desktop"), QStringLiteral("Exec=") + QString::fromLatin1(exec));
        const std::optional<DesktopEntry> entry = DesktopEntry::find(QStringLiteral("editor.desktop"));
        ASSERT_TRUE(entry);
        EXPECT_FALSE(entry->command());
        EXPECT_THROW(LinuxDesktop::launchCommand(*entry), PlatformError);
    }
}

TEST_F(TextEditorTest, TheDefaultForPlainTextIsStartedWithNoFile)
{
    writeRecording(stub(QStringLiteral("ombrel-test-editor")));
    // In a vendor's subfolder, the way its desktop file ID says.
    writeEntry(QStringLiteral("vendor/editor.desktop"), QStringLiteral("Exec=ombrel-test-editor --new-window %U"));
    // vendor/editor.desktop has the ID vendor-editor.desktop, the subfolder joined to the name
    // with a dash.
    setDefault(QStringLiteral("vendor-editor.desktop"));

    LinuxDesktop().openTextEditor();

    const QString log = stubs().logOf(QStringLiteral("ombrel-test-editor"));
    ASSERT_TRUE(waitFor([&] { return readText(log).endsWith(QLatin1Char('\n')); }));
    // Started with no file: %U adds nothing, leaving --new-window as the only argument.
    EXPECT_EQ(readText(log), QStringLiteral("[--new-window]\n"));
    EXPECT_EQ(readText(stubs().logOf(QStringLiteral("xdg-mime"))), QString()) << "another program was waited for";
    EXPECT_EQ(readText(stubs().logOf(QStringLiteral("xdg-open"))), QString());
}

TEST_F(TextEditorTest, NoDefaultOrNoEntryStartsNothing)
{
    writeRecording(stub(QStringLiteral("ombrel-test-editor")));
    writeEntry(QStringLiteral("editor.desktop"), QStringLiteral("Exec=ombrel-test-editor"));
    // An empty ID, an ID with no entry, a path out of the applications folder and a name without
    // .desktop all throw, though the relative path leads to an entry that exists.
    for (const char *id : { "", "missing.desktop", "../applications/editor.desktop", "editor" }) {
        SCOPED_TRACE(id);
        setDefault(QString::fromLatin1(id));
        EXPECT_THROW(LinuxDesktop().openTextEditor(), PlatformError);
    }
    // With no list and no cache either, nothing is found and it throws as well.
    QFile::remove(path(QStringLiteral("config/mimeapps.list")));
    EXPECT_THROW(LinuxDesktop().openTextEditor(), PlatformError);
    EXPECT_EQ(readText(stubs().logOf(QStringLiteral("ombrel-test-editor"))), QString());
}

TEST_F(TextEditorTest, TheListsAreReadInTheirOrderAndAMissingEntryFallsToTheNext)
{
    for (const char *name : { "ombrel-test-editor", "ombrel-desktop-editor", "ombrel-cached-editor" })
        writeRecording(stub(QString::fromLatin1(name)));
    writeEntry(QStringLiteral("editor.desktop"), QStringLiteral("Exec=ombrel-test-editor"));
    writeEntry(QStringLiteral("desktop-editor.desktop"), QStringLiteral("Exec=ombrel-desktop-editor"));
    writeEntry(QStringLiteral("cached.desktop"), QStringLiteral("Exec=ombrel-cached-editor"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("system/applications"))));
    QFile cache(path(QStringLiteral("system/applications/mimeinfo.cache")));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // The system cache names cached.desktop, which the first case expects when no list exists yet.
    cache.write("[MIME Cache]\ntext/plain=cached.desktop;\n");
    cache.close();
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        const char *started;
    };
    // The cases build on each other: the last finds the desktop's list naming a missing entry and
    // falls through to config/mimeapps.list, which the second case set to editor.desktop.
    const std::vector<Case> cases = {
        // Only the installed applications' cache knows one.
        { "the cache", [] {}, "ombrel-cached-editor" },
        { "the user's default", [&] { setDefault(QStringLiteral("editor.desktop")); }, "ombrel-test-editor" },
        // The desktop's own list comes before the common one of the same folder.
        { "the desktop's list",
            [&] { setDefault(QStringLiteral("desktop-editor.desktop"), QStringLiteral("config/test-mimeapps.list")); },
            "ombrel-desktop-editor" },
        // A default whose entry is gone gives way to the next list's.
        { "past a missing entry",
            [&] { setDefault(QStringLiteral("gone.desktop;"), QStringLiteral("config/test-mimeapps.list")); },
            "ombrel-test-editor" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QString log = stubs().logOf(QString::fromLatin1(c.started));
        // Only the expected editor's log is cleared, then a line there is waited for.
        QFile::remove(log);
        LinuxDesktop().openTextEditor();
        EXPECT_TRUE(waitFor([&] { return readText(log).endsWith(QLatin1Char('\n')); }));
    }
    EXPECT_EQ(readText(stubs().logOf(QStringLiteral("xdg-mime"))), QString());
}
