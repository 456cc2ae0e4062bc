#pragma once

#include "platform/CharacterControl.h"
#include "platform/FileSystem.h"
#include "platform/linux/speech/SpeechSynthesizer.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace ombrel::linux_platform {

class LoadedCharacter;

// The character control: loads characters from the characters folder and passes requests to them.
// A file is read and checked on a thread of its own while the event loop goes on (CharacterLoad); requests that
// come meanwhile for the character being loaded are carried out once it is there, in order.
class LinuxCharacterControl final : public CharacterControl
{
public:
    // charactersFolder: where character files are looked for; shippedFolder: the characters installed
    // into it when it is missing or holds none.
    LinuxCharacterControl(QString charactersFolder, const QString &shippedFolder);
    LinuxCharacterControl(QString charactersFolder, const QStringList &shippedFolders);
    ~LinuxCharacterControl() override;

    void setEventHandler(CharacterEvents *events) override { m_events = events; }
    void load(const std::string &id, const std::string &fileName) override;
    void unload(const std::string &id) override;
    void show(const std::string &id) override;
    void hide(const std::string &id) override;
    void speak(const std::string &id, const std::string &markup) override;
    void play(const std::string &id, const std::string &animation) override;
    int sentencesWaiting(const std::string &id) const override;
    void stop(const std::string &id) override;
    void stopAnimation(const std::string &id) override;
    int left(const std::string &id) const override;
    int top(const std::string &id) const override;
    void setLeft(const std::string &id, int left) override;
    void setTop(const std::string &id, int top) override;
    void setSoundEffectsOn(const std::string &id, bool on) override;
    void removeAllCommands(const std::string &id) override;
    void addCommand(const std::string &id, const std::string &name, const std::string &caption) override;
    std::vector<std::string> animationNames(const std::string &id) const override;

    const SpeechSynthesizer &voice() const { return m_voice; }

private:
    struct Loading;
    // The loaded character of that id; throws PlatformError when none is.
    LoadedCharacter &character(const std::string &id) const;
    QString findFile(const std::string &fileName) const;
    // Carries out a request on the character of that id, or keeps it for the character being loaded.
    void forward(const std::string &id, std::function<void(LoadedCharacter &)> request);
    Loading *loading(const std::string &id) const;

    const QString m_folder;
    SpeechSynthesizer m_voice;
    std::map<std::string, std::unique_ptr<LoadedCharacter>> m_characters;
    std::map<std::string, std::shared_ptr<Loading>> m_loading;
    // Where the last character of an id stood: its place until the next one of that id is loaded.
    std::map<std::string, QPoint> m_positions;
    CharacterEvents *m_events = nullptr;
};

} // namespace ombrel::linux_platform
