/*
 * Holds the stub-program state shared by the tests, and helpers to read files and write shell
 * scripts. setUpStubs runs before the tests: it finds dbus-daemon first, writes the stub systemctl
 * and xdg-open, then sets PATH to the stub folder alone.
 */
#include "TestSupport.h"

#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

namespace ombrel::test {

namespace {

StubPrograms &stubState()
{
    // A function-local static, so stubs() and setUpStubs() share one instance.
    static StubPrograms state;
    return state;
}

} // namespace

const StubPrograms &stubs()
{
    return stubState();
}

void setUpStubs(const QString &folder)
{
    StubPrograms &state = stubState();
    state.folder = folder;
    state.dbusDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    for (const QString &name : { QStringLiteral("systemctl"), QStringLiteral("xdg-open") }) {
        // The stubs append with >>, so several calls within one test give one line each.
        writeScript(folder + QLatin1Char('/') + name,
            QStringLiteral("{ printf '[%s]' \"$@\"; echo; } >> '%1'\n").arg(state.logOf(name)));
    }
    qputenv("PATH", folder.toLocal8Bit());
    // Throws when the systemctl found on PATH is not the stub.
    if (QStandardPaths::findExecutable(QStringLiteral("systemctl")) != folder + QStringLiteral("/systemctl"))
        throw std::runtime_error("the stub systemctl is not the one on PATH");
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeScript(const QString &path, const QString &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write("#!/bin/sh\n");
    file.write(body.toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace ombrel::test
