#pragma once

#include "platform/linux/characterfiles/CharacterData.h"
#include "platform/linux/speech/SpeechMarkup.h"
#include "platform/linux/speech/SpeechSynthesizer.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::linux_platform {

class AudioOutput;
class CharacterWindow;
class SpeechBalloon;

// One loaded character: its window and balloon, and the queue of requests it carries out one after
// another. Every request returns at once; the work is done from the event loop.
class AgentCharacter final : public QObject
{
public:
    AgentCharacter(const QString &id, CharacterData data, const SpeechSynthesizer &voice);
    ~AgentCharacter() override;

    void show();
    void hide();
    void speak(const std::string &markup);
    // Throws PlatformError for a name the character does not have.
    void play(const std::string &animation);
    // Ends everything, queued or under way.
    void stop();
    // Ends the animation being played and drops queued ones; sentences, show and hide go on.
    void stopAnimation();

    int left() const;
    int top() const;
    void setLeft(int left);
    void setTop(int top);
    void setSoundEffectsOn(bool on) { m_soundEffectsOn = on; }
    void removeAllCommands() { m_commands.clear(); }
    void addCommand(const std::string &name, const std::string &caption);
    std::vector<std::string> animationNames() const;

    // Told when the user finished a drag (button, shift, x, y) or chose a command; both arrive from the
    // event loop, never from inside a mouse handler.
    std::function<void(int, int, int, int)> onDragComplete;
    std::function<void(const std::string &)> onCommand;

    // What the character is doing, for tests and benchmarks.
    bool idle() const { return !m_busy && m_queue.empty(); }
    bool speaking() const { return m_speaking; }
    // Sentences queued, and the one being said.
    int sentencesWaiting() const;
    bool heard() const { return m_heard; }
    // Whether the sentence being said has begun: its first audio was handed to the output, or without
    // an output, its timing began.
    bool voiceStarted() const { return m_voiceStarted; }
    // How many sound effects the frames shown so far asked to be played.
    int effectsStarted() const { return m_effectsStarted; }
    const CharacterWindow &window() const { return *m_window; }
    const SpeechBalloon &balloon() const { return *m_balloon; }
    const CharacterData &data() const { return m_data; }
    QMenu *menu() const { return m_menu; }

private:
    struct Request
    {
        enum class Kind
        {
            Show,
            Hide,
            Speak,
            Play
        } kind;
        SpokenSentence sentence;
        const Animation *animation = nullptr;
    };
    struct Command
    {
        QString name;
        QString caption;
    };

    void enqueue(Request request);
    void pump();
    void begin(const Request &request);
    void showWindow();
    void finish();
    void abortCurrent();
    void showRest();
    void showFrameOf(const Animation &animation, int index);
    void nextFrame();
    void beginSpeech(const SpokenSentence &sentence);
    void followSpeech();
    std::optional<qint64> speechPosition();
    void endSpeech();
    void openMenu(QPoint at);
    const Animation *mouth(MouthShape shape) const;

    const CharacterData m_data;
    const SpeechSynthesizer &m_voice;
    CharacterWindow *const m_window;
    SpeechBalloon *const m_balloon;
    AudioOutput *const m_speechOutput;
    AudioOutput *const m_effectOutput;
    QTimer m_pumpTimer;
    QTimer m_frameTimer;
    QTimer m_mouthTimer;
    QElapsedTimer m_speechClock;
    std::deque<Request> m_queue;
    std::vector<Command> m_commands;
    QPointer<QMenu> m_menu;
    bool m_busy = false;
    // A Show waits for the window's first picture.
    bool m_showAwaitsPicture = false;
    bool m_soundEffectsOn = true;
    const Animation *m_playing = nullptr;
    int m_frameIndex = 0;
    std::shared_ptr<SpeechStream> m_stream;
    bool m_mute = false;
    bool m_streamDone = false;
    int m_madeMs = 0;
    std::vector<MouthCue> m_cues;
    std::size_t m_cue = 0;
    bool m_voiceStarted = false;
    bool m_speaking = false;
    bool m_heard = false;
    // The first sample of the sentence was heard, this far into its audio.
    bool m_audible = false;
    int m_audibleFromMs = 0;
    int m_effectsStarted = 0;
};

} // namespace ombrel::linux_platform
