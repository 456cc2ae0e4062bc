/*
 * Checks that LinuxDesktop::resolveHelp maps a Windows help file name to the HTML help document.
 * It builds a fake install tree, "usr/bin" beside "usr/share/ombrel/help/index.html", inside a
 * temporary folder. It also checks that the source tree holds that document.
 */
#include "platform/linux/base/LinuxDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ombrel::linux_platform::LinuxDesktop;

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
    // The data folder is never created. A bare name, or a bin folder with no installed document
    // beside it, falls back to "/data/help/index.html".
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
    // A help file inside the fake "usr/bin" resolves to the installed document, compared after
    // QDir::cleanPath.
    for (const Case &c : cases)
        EXPECT_EQ(LinuxDesktop::resolveHelp(c.helpFile, data).toStdString(), c.document.toStdString())
            << c.helpFile.toStdString();
}

TEST(Help, TheShippedDocumentExists)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(OMBREL_SOURCE_DATA_DIR "/help/index.html")));
}
