/*
 * Keeps the loaded characters by id, each an AgentCharacter built from a file in the characters
 * folder, and passes each per-id call on to it. A character's drags and menu commands reach
 * m_events when it is set, and drags carry the character's id. An id must be free to load under
 * it. Any call naming an id that is not loaded throws PlatformError. Constructing the control
 * first fills an empty characters folder with the shipped characters.
 */
#include "platform/linux/assistant/LinuxCharacterControl.h"

#include "platform/Types.h"
#include "platform/linux/Factories.h"
#include "platform/linux/assistant/AgentCharacter.h"
#include "platform/linux/assistant/CharacterFileReader.h"
#include "platform/linux/assistant/ShippedCharacters.h"
#include "platform/linux/base/DataPaths.h"

#include <QDir>

namespace ombrel::linux_platform {

LinuxCharacterControl::LinuxCharacterControl(QString charactersFolder, const QString &shippedFolder)
    : m_folder(std::move(charactersFolder))
{
    // An empty folder stands for no characters folder: nothing is installed, and every later load
    // fails in findFile.
    if (!m_folder.isEmpty())
        installShippedCharacters(shippedFolder, m_folder);
}

LinuxCharacterControl::~LinuxCharacterControl() = default;

void LinuxCharacterControl::load(const std::string &id, const std::string &fileName)
{
    // A taken id throws before the file is read, so the character already loaded under it is left
    // as it was.
    if (m_characters.count(id))
        throw PlatformError("a character is already loaded as " + id);
    // When reading throws, nothing has been added, so the id stays free for the next load.
    CharacterData data = CharacterFileReader::readFile(findFile(fileName));
    auto character = std::make_unique<AgentCharacter>(QString::fromStdString(id), std::move(data), m_voice);
    // m_events is looked up on each event, not at load, so it may be set after the character is
    // loaded. The character is owned by m_characters, so it never outlives the this these
    // callbacks capture.
    character->onDragComplete = [this, id](int button, int shift, int x, int y) {
        if (m_events)
            m_events->onDragComplete(id, button, shift, x, y);
    };
    character->onCommand = [this](const std::string &name) {
        if (m_events)
            m_events->onCommand(name);
    };
    m_characters.emplace(id, std::move(character));
}

void LinuxCharacterControl::unload(const std::string &id)
{
    // The program unloads its id before every load, also after a load that failed: an id that is not
    // loaded is already gone, and the next load must go ahead.
    m_characters.erase(id);
}

// This is the one lookup behind every per-id method below, so each of them throws the same error
// for an unknown id.
AgentCharacter &LinuxCharacterControl::character(const std::string &id) const
{
    const auto found = m_characters.find(id);
    if (found == m_characters.end())
        throw PlatformError("no character loaded as " + id);
    return *found->second;
}

void LinuxCharacterControl::show(const std::string &id)
{
    character(id).show();
}

void LinuxCharacterControl::hide(const std::string &id)
{
    character(id).hide();
}

int LinuxCharacterControl::sentencesWaiting(const std::string &id) const
{
    return character(id).sentencesWaiting();
}

void LinuxCharacterControl::speak(const std::string &id, const std::string &markup)
{
    character(id).speak(markup);
}

void LinuxCharacterControl::play(const std::string &id, const std::string &animation)
{
    character(id).play(animation);
}

void LinuxCharacterControl::stop(const std::string &id)
{
    character(id).stop();
}

void LinuxCharacterControl::stopAnimation(const std::string &id)
{
    character(id).stopAnimation();
}

int LinuxCharacterControl::left(const std::string &id) const
{
    return character(id).left();
}

int LinuxCharacterControl::top(const std::string &id) const
{
    return character(id).top();
}

void LinuxCharacterControl::setLeft(const std::string &id, int left)
{
    character(id).setLeft(left);
}

void LinuxCharacterControl::setTop(const std::string &id, int top)
{
    character(id).setTop(top);
}

void LinuxCharacterControl::setSoundEffectsOn(const std::string &id, bool on)
{
    character(id).setSoundEffectsOn(on);
}

void LinuxCharacterControl::removeAllCommands(const std::string &id)
{
    character(id).removeAllCommands();
}

void LinuxCharacterControl::addCommand(const std::string &id, const std::string &name, const std::string &caption)
{
    character(id).addCommand(name, caption);
}

std::vector<std::string> LinuxCharacterControl::animationNames(const std::string &id) const
{
    return character(id).animationNames();
}

// A bare file name, matched without regard to case as the characters' home system does.
QString LinuxCharacterControl::findFile(const std::string &fileName) const
{
    if (m_folder.isEmpty())
        throw PlatformError("no characters folder");
    const QString wanted = QString::fromStdString(fileName);
    // Refusing a slash and the dot names keeps the lookup to entries of this one folder.
    if (wanted.isEmpty() || wanted.contains(QLatin1Char('/')) || wanted == QLatin1String(".")
        || wanted == QLatin1String(".."))
        throw PlatformError("not a character file name: " + fileName);
    const QDir folder(m_folder);
    // When two entries differ only in case, the one entryList yields first wins, in no set order.
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Readable, QDir::Unsorted)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    throw PlatformError("character file not found: " + fileName);
}

std::unique_ptr<CharacterControl> makeCharacterControl(const FileSystem &files)
{
    const std::string data = files.dataFolder();
    // No data folder gives an empty path, which the constructor reads as having no characters
    // folder. For example, "/d" gives "/d/MSAgent/Chars".
    const QString folder = data.empty() ? QString() : QString::fromStdString(data) + QStringLiteral("/MSAgent/Chars");
    return std::make_unique<LinuxCharacterControl>(folder, dataDirectory() + QStringLiteral("/characters"));
}

} // namespace ombrel::linux_platform
