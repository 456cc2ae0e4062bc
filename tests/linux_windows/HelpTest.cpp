#include "platform/Types.h"
#include "platform/linux/base/LinuxDesktop.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ombrel::PlatformError;
using ombrel::linux_platform::LinuxDesktop;
using ombrel::test::waitFor;

namespace {

// PATH narrowed to a folder of stubs for as long as it lives.
class StubPath
{
public:
    StubPath()
        : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", m_folder.path().toLocal8Bit());
    }
    ~StubPath() { qputenv("PATH", m_saved); }
    // An xdg-open that notes its call in a file of its own and ends with that exit code.
    QString addOpener(int exitCode) const
    {
        const QString marker = m_folder.filePath(QStringLiteral("opened"));
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n").arg(marker).arg(exitCode).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return marker;
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_saved;
};

} // namespace

// The Windows help files stand for the HTML help document Ombrel ships.
TEST(Help, HelpFilesResolveToTheShippedDocument)
{
    QTemporaryDir root;
    const QString installed = root.filePath(QStringLiteral("usr/share/ombrel/help/index.html"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/bin"))));
    QFile document(installed);
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    const QString data = QStringLiteral("/data");

    struct Case
    {
        QString helpFile;
        QString document;
    };
    const std::vector<Case> cases = {
        { QStringLiteral("HELP.HLP"), QStringLiteral("/data/help/index.html") },
        { root.filePath(QStringLiteral("usr/bin/Help.hlp")), QDir::cleanPath(installed) },
        { QStringLiteral("/nowhere/bin/Help.hlp"), QStringLiteral("/data/help/index.html") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinuxDesktop::resolveHelp(c.helpFile, data).toStdString(), c.document.toStdString())
            << c.helpFile.toStdString();
}

TEST(Help, TheShippedDocumentExists)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(OMBREL_SOURCE_DATA_DIR "/help/index.html")));
}

// No xdg-open at all: the caller learns it at once. One that starts and fails (no browser takes the
// document) is reported once it has ended; one that shows the help is not.
TEST(Help, AViewerThatCannotShowTheHelpIsReported)
{
    {
        StubPath path;
        int reported = 0;
        EXPECT_THROW(LinuxDesktop().showHelp("HELP.HLP", [&] { ++reported; }), PlatformError);
        EXPECT_EQ(reported, 0);
    }
    for (int exitCode : { 3, 0 }) {
        SCOPED_TRACE(exitCode);
        StubPath path;
        const QString marker = path.addOpener(exitCode);
        int reported = 0;
        LinuxDesktop().showHelp("HELP.HLP", [&] { ++reported; });
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(marker); }, 10000)) << "xdg-open did not run";
        if (exitCode != 0) {
            EXPECT_TRUE(waitFor([&] { return reported > 0; }, 10000));
            EXPECT_EQ(reported, 1);
        } else {
            EXPECT_FALSE(waitFor([&] { return reported > 0; }, 1500));
        }
    }
}
