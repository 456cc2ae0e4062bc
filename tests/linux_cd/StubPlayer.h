#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace ombrel::test {

// A shell script that stands first on PATH as mpv while the object lives. %1 in its body names a folder
// of its own, where it may leave files for the test to read.
class StubPlayer
{
public:
    explicit StubPlayer(const QString &body)
        : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("mpv")));
        script.open(QIODevice::WriteOnly);
        script.write((QStringLiteral("#!/bin/sh\n") + body.arg(m_dir.path())).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toUtf8() + ":" + m_path);
    }
    ~StubPlayer() { qputenv("PATH", m_path); }
    StubPlayer(const StubPlayer &) = delete;
    StubPlayer &operator=(const StubPlayer &) = delete;

    // A file in the stub's folder.
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // The text the stub left in a file of its folder, empty when there is none.
    QByteArray read(const QString &name) const
    {
        QFile text(file(name));
        return text.open(QIODevice::ReadOnly) ? text.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace ombrel::test
