#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace ombrel::test {

// A copy of a disc image in a folder of its own, which a test takes out of the drive and puts back in by
// renaming it, as a person ejects and inserts a disc.
class RemovableDisc
{
public:
    // Copies image into the drive; false when it cannot.
    bool insertCopyOf(const std::string &image) { return QFile::copy(QString::fromStdString(image), m_in); }
    bool takeOut() { return QFile::rename(m_in, m_out); }
    bool putBack() { return QFile::rename(m_out, m_in); }
    // The image the drive looks at.
    std::string path() const { return m_in.toStdString(); }

private:
    QTemporaryDir m_dir;
    const QString m_in = m_dir.filePath(QStringLiteral("disc.iso"));
    const QString m_out = m_dir.filePath(QStringLiteral("away.iso"));
};

} // namespace ombrel::test
