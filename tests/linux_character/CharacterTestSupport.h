#pragma once

#include "platform/CharacterControl.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace ombrel::test {

// A small character for tests: every animation the tests use, pictures of plain shapes, quick frames.
QByteArray smallCharacterFile();

// A picture of the character's size with a body in the given colour.
QByteArray smallPicture(const char *colour);

// Records what the control tells the program.
class RecordingEvents final : public CharacterEvents
{
public:
    void onDragComplete(const std::string &id, int button, int, int x, int y) override
    {
        drags.push_back(id + " " + std::to_string(button) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void onCommand(const std::string &name) override { commands.push_back(name); }

    std::vector<std::string> drags;
    std::vector<std::string> commands;
};

// A characters folder in a temporary directory, holding the files given.
class CharactersFolder final
{
public:
    CharactersFolder();
    void write(const QString &name, const QByteArray &content) const;
    QString path() const { return m_dir.path() + QStringLiteral("/MSAgent/Chars"); }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace ombrel::test
