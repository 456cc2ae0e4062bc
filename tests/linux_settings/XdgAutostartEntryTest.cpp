/*
 * Checks the XDG autostart entry writer. It covers how a program path is quoted for the Exec line,
 * the exact text of enabled and disabled entries, and the unquoted TryExec line. It also checks
 * that entries pass desktop-file-validate, that no home means no write, and that the factory
 * follows XDG_CONFIG_HOME. Entries live at the config home plus "/autostart/<name>.desktop".
 */
#include "platform/linux/settings/XdgAutostartEntry.h"

#include "ScopedEnv.h"
#include "platform/linux/Factories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <ostream>

using namespace ombrel::linux_platform;

namespace {

std::string read(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    // The "(missing)" marker makes an absent file show up plainly in a failed comparison instead
    // of as empty text.
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll().toStdString();
}

struct ExecCase
{
    const char *name;
    const char *program;
    const char *exec; // as it stands in the file
};

void PrintTo(const ExecCase &c, std::ostream *out)
{
    *out << c.name;
}

class ExecLine : public ::testing::TestWithParam<ExecCase>
{
};

TEST_P(ExecLine, QuotesThePathAsOneArgument)
{
    // Each of $, ` and " gets a backslash, which the file's own escaping then doubles, giving \\$
    // in the file. A single backslash becomes four, % becomes %%, and a real line break is written
    // as the two characters \n.
    EXPECT_EQ(XdgAutostartEntry::execArgument(GetParam().program), GetParam().exec);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExecLine,
    ::testing::Values(ExecCase { "plain", "/usr/bin/ombrel", R"("/usr/bin/ombrel")" },
        ExecCase { "blanks", "/opt/Ombrel Apps/ombrel", R"("/opt/Ombrel Apps/ombrel")" },
        ExecCase { "reserved", "/opt/a$b`c\"d/ombrel", R"("/opt/a\\$b\\`c\\"d/ombrel")" },
        ExecCase { "backslash", "/opt/a\\b/ombrel", R"("/opt/a\\\\b/ombrel")" },
        ExecCase { "percent", "/opt/100%/ombrel", R"("/opt/100%%/ombrel")" },
        ExecCase { "lineBreak", "/opt/a\nb/ombrel", R"("/opt/a\nb/ombrel")" }),
    [](const ::testing::TestParamInfo<ExecCase> &testCase) { return std::string(testCase.param.name); });

TEST(XdgAutostartEntry, OnWritesAnEnabledEntryWithThePath)
{
    QTemporaryDir temp;
    XdgAutostartEntry entry(temp.path().toStdString() + "/config");
    entry.setValue("Ombrel v1.0", "/opt/Ombrel Apps/ombrel");
    // A non-empty path gives a quoted Exec line, a plain TryExec line, Hidden=false and the GNOME
    // enabled key set to true.
    EXPECT_EQ(read(temp.path().toStdString() + "/config/autostart/Ombrel v1.0.desktop"),
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Ombrel v1.0\n"
        "Exec=\"/opt/Ombrel Apps/ombrel\"\n"
        "TryExec=/opt/Ombrel Apps/ombrel\n"
        "Hidden=false\n"
        "X-GNOME-Autostart-enabled=true\n");
}

TEST(XdgAutostartEntry, TryExecNamesTheProgramFileItself)
{
    // A plain string, not an Exec line: no quotes, and % is no field code.
    const std::string text = XdgAutostartEntry::entryText("Ombrel v1.0", "/opt/100% \"sure\"\\ombrel");
    // In this literal, "\\\\" is two backslashes: the path's one backslash is escaped, while % and
    // the quotes stay as they are.
    EXPECT_NE(text.find("\nTryExec=/opt/100% \"sure\"\\\\ombrel\n"), std::string::npos) << text;
    // An empty path writes no TryExec line at all.
    EXPECT_EQ(XdgAutostartEntry::entryText("Ombrel v1.0", "").find("TryExec"), std::string::npos);
}

TEST(XdgAutostartEntry, EntriesPassTheDesktopEntryValidator)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate missing";
    QTemporaryDir temp;
    XdgAutostartEntry entry(temp.path().toStdString());
    // The empty path is the switched-off form, which must validate too.
    for (const std::string &data :
        { std::string("/usr/bin/ombrel"), std::string("/opt/Ombrel Apps/ombrel"), std::string() }) {
        entry.setValue("Ombrel v1.0", data);
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, { QString::fromStdString(entry.entryPath("Ombrel v1.0")) });
        // A hung validator stops the test here rather than letting it read partial output.
        ASSERT_TRUE(validate.waitForFinished(30000));
        const std::string said = validate.readAll().trimmed().toStdString();
        EXPECT_EQ(validate.exitCode(), 0) << data << ": " << said;
        // The validator can print warnings and still exit with 0, so its output must also be
        // empty.
        EXPECT_EQ(said, "") << data;
    }
}

TEST(XdgAutostartEntry, OffKeepsTheEntryDisabledWithEmptyData)
{
    QTemporaryDir temp;
    XdgAutostartEntry entry(temp.path().toStdString());
    entry.setValue("Ombrel v1.0", "/usr/bin/ombrel");
    // Switching off rewrites the entry rather than deleting it: Exec is empty, Hidden=true and
    // there is no TryExec.
    entry.setValue("Ombrel v1.0", "");
    EXPECT_EQ(read(entry.entryPath("Ombrel v1.0")),
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Ombrel v1.0\n"
        "Exec=\n"
        "Hidden=true\n"
        "X-GNOME-Autostart-enabled=false\n");
}

TEST(XdgAutostartEntry, NoHomeWritesNothingAndDoesNotFail)
{
    // Without a home, the folder name would begin at the root or in the working folder.
    const QString atRoot = "/autostart/Ombrel v1.0.desktop";
    ASSERT_FALSE(QFileInfo::exists(atRoot)) << "left over on this machine";
    QTemporaryDir temp;
    const QString before = QDir::currentPath();
    // With the working folder moved into the temporary one, any relative write would land there
    // and fail the emptiness check.
    ASSERT_TRUE(QDir::setCurrent(temp.path()));

    XdgAutostartEntry entry("");
    entry.setValue("Ombrel v1.0", "/usr/bin/ombrel");

    // The working folder is restored before the temporary folder is removed at the end of scope.
    QDir::setCurrent(before);
    EXPECT_FALSE(QFileInfo::exists(atRoot));
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(XdgAutostartEntry, FactoryUsesTheConfigHome)
{
    QTemporaryDir temp;
    const std::string config = temp.path().toStdString() + "/cfg";
    {
        // The variable is set only inside this block, and the file is checked after it ends.
        ombrel::test::ScopedEnv env("XDG_CONFIG_HOME", config);
        makeAutostartEntry()->setValue("Ombrel v1.0", "/usr/bin/ombrel");
    }
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(config + "/autostart/Ombrel v1.0.desktop")));
}

} // namespace
