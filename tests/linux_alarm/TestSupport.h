#pragma once

#include "support/WaitFor.h"

#include <QString>

#include <functional>

namespace ombrel::test {

// A folder of stub programs that record how they were called; PATH holds this folder and nothing
// else, so no real systemctl or xdg-open can be reached from these tests.
struct StubPrograms
{
    QString folder;
    // The absolute path of dbus-daemon, found before PATH was narrowed.
    QString dbusDaemon;
    // Where each stub writes one line per call, each argument in brackets: <folder>/<name>.log
    QString logOf(const QString &name) const { return folder + QLatin1Char('/') + name + QStringLiteral(".log"); }
};

// Set up once by main().
const StubPrograms &stubs();
void setUpStubs(const QString &folder);

// The text of a file, empty when there is none.
QString readText(const QString &path);
// Writes an executable shell script.
void writeScript(const QString &path, const QString &body);

} // namespace ombrel::test
