/*
 * Keeps the loaded characters by id and routes each request to the right one. load registers a
 * Loading entry and waits on CharacterLoad; meanwhile, calls for that id are kept as closures in
 * the entry. Once the character exists, they are replayed in order on the new LoadedCharacter.
 * unload marks a load under way as abandoned and remembers where a removed character stood, so the
 * next load of that id starts there. The position, kept requests and unloaded flag in m_loading
 * are how the other methods reach a load while it waits.
 */
#include "platform/linux/character/LinuxCharacterControl.h"

#include "helpers/ScopeGuard.h"
#include "platform/Types.h"
#include "platform/linux/Factories.h"
#include "platform/linux/base/DataPaths.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/characterfiles/CharacterLoad.h"
#include "platform/linux/characterfiles/ShippedCharacters.h"
#include "platform/linux/language/CoreTexts.h"
#include "platform/linux/speech/VoiceLanguage.h"

#include <QDir>

#include <cstdint>

namespace ombrel::linux_platform {

// A load under way, and what was asked of its character meanwhile.
struct LinuxCharacterControl::Loading
{
    explicit Loading(const QString &path)
        : load(path)
    {
    }
    CharacterLoad load;
    // Calls made during the load, replayed in arrival order once the character exists.
    std::vector<std::function<void(LoadedCharacter &)>> requests;
    // Answers left and top while loading; seeded from m_positions and moved by setLeft and setTop.
    QPoint position;
    // Set by unload during the wait; load then throws instead of adding the character.
    bool unloaded = false;
};

LinuxCharacterControl::LinuxCharacterControl(QString charactersFolder, const QString &shippedFolder)
    : LinuxCharacterControl(std::move(charactersFolder), QStringList { shippedFolder })
{
}

LinuxCharacterControl::LinuxCharacterControl(QString charactersFolder, const QStringList &shippedFolders)
    : m_folder(std::move(charactersFolder))
{
    // With no characters folder nothing is installed, and findFile later throws for every load.
    if (!m_folder.isEmpty())
        installShippedCharacters(shippedFolders, m_folder);
}

LinuxCharacterControl::~LinuxCharacterControl() = default;

void LinuxCharacterControl::load(const std::string &id, const std::string &fileName)
{
    // Rejects an id that is loaded or still loading, so unload must come first.
    if (m_characters.count(id) || m_loading.count(id))
        throw PlatformError("a character is already loaded as " + id);
    // findFile throws before anything is registered, so a missing file leaves no entry behind.
    const auto loading = std::make_shared<Loading>(findFile(fileName));
    if (const auto found = m_positions.find(id); found != m_positions.end())
        loading->position = found->second;
    m_loading.emplace(id, loading);
    // Removes the entry on every exit, including when wait or the unloaded check throws.
    const ScopeGuard loaded([this, id] { m_loading.erase(id); });
    CharacterData data = loading->load.wait();
    if (loading->unloaded)
        throw PlatformError("the character was unloaded while it was loaded");
    // The character's voice is exchanged for one in the current voice language.
    data.voice = voiceInLanguage(data.voice, voiceLanguage());
    auto character = std::make_unique<LoadedCharacter>(QString::fromStdString(id), std::move(data), m_voice);
    // The callbacks look up m_events when they fire, so a handler set after loading is still
    // reached and a null handler is skipped.
    character->onDragComplete = [this, id](int button, int shift, int x, int y) {
        if (m_events)
            m_events->onDragComplete(id, button, shift, x, y);
    };
    character->onCommand = [this](const std::string &name) {
        if (m_events)
            m_events->onCommand(name);
    };
    // Added before the entry is erased, so the id is never neither loading nor loaded. Requests
    // made during the replay below go straight to the character.
    LoadedCharacter &added = *m_characters.emplace(id, std::move(character)).first->second;
    m_loading.erase(id);
    // Asked before the character's animations were known: one it does not have is left out.
    for (const auto &request : loading->requests) {
        try {
            // A failing request is dropped so the ones after it still run.
            request(added);
        } catch (const PlatformError &) {
        }
    }
}

void LinuxCharacterControl::unload(const std::string &id)
{
    // The program unloads its id before every load, also after a load that failed: an id that is not
    // loaded is already gone, and the next load must go ahead.
    if (Loading *under = loading(id))
        under->unloaded = true;
    // Only a character that finished loading is removed; a load under way keeps its own position
    // in its entry.
    const auto found = m_characters.find(id);
    if (found == m_characters.end())
        return;
    // Remembered so the next character loaded as this id starts where this one stood.
    m_positions[id] = QPoint(found->second->left(), found->second->top());
    m_characters.erase(found);
}

LinuxCharacterControl::Loading *LinuxCharacterControl::loading(const std::string &id) const
{
    const auto found = m_loading.find(id);
    return found == m_loading.end() ? nullptr : found->second.get();
}

void LinuxCharacterControl::forward(const std::string &id, std::function<void(LoadedCharacter &)> request)
{
    // While loading, the request is kept rather than run, and its result or failure comes later.
    if (Loading *under = loading(id)) {
        under->requests.push_back(std::move(request));
        return;
    }
    // Throws PlatformError when the id is neither loading nor loaded.
    request(character(id));
}

LoadedCharacter &LinuxCharacterControl::character(const std::string &id) const
{
    const auto found = m_characters.find(id);
    if (found == m_characters.end())
        throw PlatformError("no character loaded as " + id);
    return *found->second;
}

void LinuxCharacterControl::show(const std::string &id)
{
    forward(id, [=](LoadedCharacter &character) { character.show(); });
}

void LinuxCharacterControl::hide(const std::string &id)
{
    forward(id, [=](LoadedCharacter &character) { character.hide(); });
}

int LinuxCharacterControl::sentencesWaiting(const std::string &id) const
{
    return character(id).sentencesWaiting();
}

void LinuxCharacterControl::speak(const std::string &id, const std::string &markup)
{
    forward(id, [=](LoadedCharacter &character) { character.speak(markup); });
}

void LinuxCharacterControl::play(const std::string &id, const std::string &animation)
{
    forward(id, [=](LoadedCharacter &character) { character.play(animation); });
}

void LinuxCharacterControl::stop(const std::string &id)
{
    forward(id, [=](LoadedCharacter &character) { character.stop(); });
}

void LinuxCharacterControl::stopAnimation(const std::string &id)
{
    forward(id, [=](LoadedCharacter &character) { character.stopAnimation(); });
}

// While a character loads, it stands where the one before it stood, or where it was asked to go since.
int LinuxCharacterControl::left(const std::string &id) const
{
    if (const Loading *under = loading(id))
        return under->position.x();
    return character(id).left();
}

int LinuxCharacterControl::top(const std::string &id) const
{
    if (const Loading *under = loading(id))
        return under->position.y();
    return character(id).top();
}

void LinuxCharacterControl::setLeft(const std::string &id, int left)
{
    // Cast to 16 bits, so 70000 is reported as 4464 while loading; the request kept below passes
    // the full value on.
    if (Loading *under = loading(id))
        under->position.setX(static_cast<std::int16_t>(left));
    // Both are updated: the position answers left and top during the load, and the kept request
    // moves the character once it exists.
    forward(id, [=](LoadedCharacter &character) { character.setLeft(left); });
}

void LinuxCharacterControl::setTop(const std::string &id, int top)
{
    if (Loading *under = loading(id))
        under->position.setY(static_cast<std::int16_t>(top));
    forward(id, [=](LoadedCharacter &character) { character.setTop(top); });
}

void LinuxCharacterControl::setSoundEffectsOn(const std::string &id, bool on)
{
    forward(id, [=](LoadedCharacter &character) { character.setSoundEffectsOn(on); });
}

void LinuxCharacterControl::removeAllCommands(const std::string &id)
{
    forward(id, [=](LoadedCharacter &character) { character.removeAllCommands(); });
}

void LinuxCharacterControl::addCommand(const std::string &id, const std::string &name, const std::string &caption)
{
    forward(id, [=](LoadedCharacter &character) { character.addCommand(name, caption); });
}

std::vector<std::string> LinuxCharacterControl::animationNames(const std::string &id) const
{
    // Only the file knows them: the one question that waits for the check, without the event loop.
    if (Loading *under = loading(id)) {
        std::vector<std::string> names;
        // waitHere blocks on the check without running the event loop, so no other request is
        // handled meanwhile.
        for (const Animation &animation : under->load.waitHere().animations)
            names.push_back(animation.name.toStdString());
        return names;
    }
    return character(id).animationNames();
}

// A bare file name, matched without regard to case as the characters' home system does.
QString LinuxCharacterControl::findFile(const std::string &fileName) const
{
    if (m_folder.isEmpty())
        throw PlatformError("no characters folder");
    const QString wanted = QString::fromStdString(fileName);
    // Only a bare name is accepted, so a lookup never leaves the characters folder.
    if (wanted.isEmpty() || wanted.contains(QLatin1Char('/')) || wanted == QLatin1String(".")
        || wanted == QLatin1String(".."))
        throw PlatformError("not a character file name: " + fileName);
    const QDir folder(m_folder);
    // The first case-insensitive match wins. With two names differing only in case, which one is
    // taken follows the unsorted directory order.
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Readable, QDir::Unsorted)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    // Thrown as well when the only match is unreadable, since only readable files are listed.
    throw PlatformError("character file not found: " + fileName);
}

std::unique_ptr<CharacterControl> makeCharacterControl(const FileSystem &files)
{
    const std::string data = files.dataFolder();
    // An empty data folder leaves the characters folder empty, so nothing is installed and each
    // load throws.
    const QString folder = data.empty() ? QString() : QString::fromStdString(data) + QStringLiteral("/MSAgent/Chars");
    return std::make_unique<LinuxCharacterControl>(folder, shippedCharacterFolders());
}

} // namespace ombrel::linux_platform
