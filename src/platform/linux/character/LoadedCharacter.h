#pragma once

#include "platform/linux/character/CharacterMenu.h"
#include "platform/linux/character/CharacterRequests.h"
#include "platform/linux/character/FramePlayer.h"
#include "platform/linux/character/SpeechFollower.h"
#include "platform/linux/characterfiles/CharacterData.h"
#include "platform/linux/speech/SpeechMarkup.h"
#include "platform/linux/speech/SpeechSynthesizer.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

namespace ombrel::linux_platform {

class AudioOutput;
class CharacterWindow;
class SpeechBalloon;
class SpeechSynthesizer;

// One loaded character: its window and balloon, and the requests it carries out one after another with its
// frame player, its voice and its menu. Every request returns at once; the work is done from the event loop.
class LoadedCharacter final : public QObject
{
public:
    LoadedCharacter(const QString &id, CharacterData data, const SpeechSynthesizer &voice);
    ~LoadedCharacter() override;

    void show();
    void hide();
    void speak(const std::string &markup);
    // Throws PlatformError for a name the character does not have.
    void play(const std::string &animation);
    // Ends everything, queued or under way.
    void stop();
    // Ends the animation being played and drops queued ones; sentences, show and hide go on.
    void stopAnimation();
    // Sentences queued, and the one being said.
    int sentencesWaiting() const { return m_requests.sentencesWaiting(); }

    int left() const;
    int top() const;
    void setLeft(int left);
    void setTop(int top);
    void setSoundEffectsOn(bool on) { m_player.setSoundEffectsOn(on); }
    void removeAllCommands() { m_menu.clear(); }
    void addCommand(const std::string &name, const std::string &caption) { m_menu.add(name, caption); }
    std::vector<std::string> animationNames() const;

    // Told when the user finished a drag (button, shift, x, y) or chose a command; both arrive from the
    // event loop, never from inside a mouse handler.
    std::function<void(int, int, int, int)> onDragComplete;
    std::function<void(const std::string &)> onCommand;

private:
    void begin(const CharacterRequest &request);
    void showWindow();
    void beginSpeech(const SpokenSentence &sentence);
    void endSpeech();
    void abortCurrent();
    void showMouth(MouthShape shape);

    const CharacterData m_data;
    const SpeechSynthesizer &m_voice;
    CharacterWindow *const m_window;
    SpeechBalloon *const m_balloon;
    AudioOutput *const m_speechOutput;
    AudioOutput *const m_effectOutput;
    CharacterMenu m_menu;
    FramePlayer m_player;
    SpeechFollower m_speech;
    CharacterRequests m_requests;
    // A Show waits for the window's first picture.
    bool m_showAwaitsPicture = false;
};

} // namespace ombrel::linux_platform
