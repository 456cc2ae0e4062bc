#include "platform/linux/character/AgentCharacter.h"

#include "platform/Types.h"
#include "platform/linux/base/WindowSystem.h"
#include "platform/linux/language/CoreTexts.h"
#include "platform/linux/speech/AudioOutput.h"
#include "platform/linux/speech/SoundMaker.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/SpeechBalloon.h"

#include <QMenu>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ombrel::linux_platform {

namespace {

constexpr int kMouthStepMs = 40;
// How often the speech thread is looked at while the first audio of a sentence is awaited.
constexpr int kFirstAudioPollMs = 4;
// The balloon stays this much longer than the voice, so the last word can be read.
constexpr int kBalloonLingerMs = 400;
// The mouth waits this long at most for the first sample to be heard; a server that plays nothing by then
// is not waited for.
constexpr int kFirstSampleWaitMs = 4000;
constexpr int kEffectSampleRate = 22050;

} // namespace

AgentCharacter::AgentCharacter(const QString &id, CharacterData data, const SpeechSynthesizer &voice)
    : m_data(std::move(data))
    , m_voice(voice)
    , m_window(new CharacterWindow(
          m_data, QStringLiteral("character_") + id, onNativeWayland() ? SpeechBalloon::largestSize() : QSize()))
    , m_balloon(new SpeechBalloon(QStringLiteral("balloon_") + id))
    , m_speechOutput(new AudioOutput(this))
    , m_effectOutput(new AudioOutput(this))
{
    m_pumpTimer.setSingleShot(true);
    m_pumpTimer.setInterval(0);
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_mouthTimer.setInterval(kMouthStepMs);
    m_mouthTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pumpTimer, &QTimer::timeout, this, &AgentCharacter::pump);
    connect(&m_frameTimer, &QTimer::timeout, this, &AgentCharacter::nextFrame);
    connect(&m_mouthTimer, &QTimer::timeout, this, &AgentCharacter::followSpeech);
    m_window->onDragged = [this](int button, int shift, int x, int y) {
        QTimer::singleShot(0, this, [this, button, shift, x, y] {
            if (onDragComplete)
                onDragComplete(button, shift, x, y);
        });
    };
    m_window->onMenuRequested = [this](QPoint at) { openMenu(at); };
    m_window->onMoved = [this] {
        if (m_balloon->isVisible())
            m_balloon->placeBeside(*m_window);
    };
    m_window->onPictureShown = [this] {
        if (std::exchange(m_showAwaitsPicture, false))
            showWindow();
    };
    m_balloon->attachTo(m_window);
    showRest();
}

AgentCharacter::~AgentCharacter()
{
    abortCurrent();
    if (m_menu)
        m_menu->deleteLater();
    // Later, because the user may be pressing on the window at this very moment; nothing it still
    // receives may reach this object.
    m_window->onDragged = nullptr;
    m_window->onMenuRequested = nullptr;
    m_window->onMoved = nullptr;
    m_window->onPictureShown = nullptr;
    m_window->hide();
    m_balloon->hide();
    m_window->deleteLater();
    m_balloon->deleteLater();
}

void AgentCharacter::show()
{
    enqueue({ Request::Kind::Show, {}, nullptr });
}

void AgentCharacter::hide()
{
    enqueue({ Request::Kind::Hide, {}, nullptr });
}

void AgentCharacter::speak(const std::string &markup)
{
    enqueue({ Request::Kind::Speak, parseSpeechMarkup(markup), nullptr });
}

int AgentCharacter::sentencesWaiting() const
{
    const auto queued = std::count_if(
        m_queue.begin(), m_queue.end(), [](const Request &request) { return request.kind == Request::Kind::Speak; });
    return static_cast<int>(queued) + (m_speaking ? 1 : 0);
}

void AgentCharacter::play(const std::string &animation)
{
    const Animation *found = m_data.animation(QString::fromStdString(animation));
    if (!found)
        throw PlatformError("the character has no animation named " + animation);
    enqueue({ Request::Kind::Play, {}, found });
}

void AgentCharacter::stop()
{
    m_queue.clear();
    abortCurrent();
    showRest();
}

void AgentCharacter::stopAnimation()
{
    std::erase_if(m_queue, [](const Request &request) { return request.kind == Request::Kind::Play; });
    // A sentence under way is left to end by itself.
    if (!m_playing)
        return;
    m_frameTimer.stop();
    m_effectOutput->stop();
    m_playing = nullptr;
    showRest();
    finish();
}

int AgentCharacter::left() const
{
    return static_cast<std::int16_t>(m_window->position().x());
}

int AgentCharacter::top() const
{
    return static_cast<std::int16_t>(m_window->position().y());
}

void AgentCharacter::setLeft(int left)
{
    m_window->setPosition(QPoint(static_cast<std::int16_t>(left), m_window->position().y()));
}

void AgentCharacter::setTop(int top)
{
    m_window->setPosition(QPoint(m_window->position().x(), static_cast<std::int16_t>(top)));
}

void AgentCharacter::addCommand(const std::string &name, const std::string &caption)
{
    m_commands.push_back({ QString::fromStdString(name), translatedCoreText(QString::fromStdString(caption)) });
}

std::vector<std::string> AgentCharacter::animationNames() const
{
    std::vector<std::string> names;
    for (const Animation &animation : m_data.animations)
        names.push_back(animation.name.toStdString());
    return names;
}

void AgentCharacter::enqueue(Request request)
{
    m_queue.push_back(std::move(request));
    if (!m_busy)
        m_pumpTimer.start();
}

void AgentCharacter::pump()
{
    while (!m_busy && !m_queue.empty()) {
        const Request request = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        begin(request);
    }
}

void AgentCharacter::begin(const Request &request)
{
    switch (request.kind) {
    case Request::Kind::Show:
        // Shown once it has a picture: without a compositor an empty window would show as a black square.
        if (m_window->currentFrame())
            showWindow();
        else
            m_showAwaitsPicture = true;
        break;
    case Request::Kind::Hide:
        m_balloon->hide();
        m_window->hide();
        finish();
        break;
    case Request::Kind::Play:
        // Not managed by the window manager, the window is not kept above others by it: every visible
        // action brings the character back to the top.
        if (m_window->isVisible())
            m_window->raise();
        m_playing = request.animation;
        showFrameOf(*m_playing, 0);
        break;
    case Request::Kind::Speak:
        if (m_window->isVisible())
            m_window->raise();
        beginSpeech(request.sentence);
        break;
    }
}

void AgentCharacter::showWindow()
{
    m_window->show();
    m_window->raise();
    finish();
}

void AgentCharacter::finish()
{
    m_busy = false;
    if (!m_queue.empty())
        m_pumpTimer.start();
}

void AgentCharacter::abortCurrent()
{
    m_frameTimer.stop();
    m_mouthTimer.stop();
    if (m_stream)
        m_stream->cancel();
    m_stream.reset();
    m_speechOutput->stop();
    m_effectOutput->stop();
    m_balloon->hide();
    m_playing = nullptr;
    m_showAwaitsPicture = false;
    m_speaking = false;
    m_voiceStarted = false;
    m_busy = false;
}

void AgentCharacter::showRest()
{
    if (const Animation *rest = m_data.animation(kRestPose))
        m_window->showFrame(rest->frames.front());
}

void AgentCharacter::showFrameOf(const Animation &animation, int index)
{
    m_frameIndex = index;
    const Frame &frame = animation.frames[static_cast<std::size_t>(index)];
    m_window->showFrame(frame);
    if (m_soundEffectsOn && !frame.sound.isEmpty() && m_window->isVisible()) {
        if (const SoundRecipe *recipe = m_data.sound(frame.sound)) {
            ++m_effectsStarted;
            m_effectOutput->play(makeSound(*recipe, kEffectSampleRate), kEffectSampleRate);
        }
    }
    m_frameTimer.start(frame.durationMs);
}

void AgentCharacter::nextFrame()
{
    if (!m_playing)
        return;
    const int next = m_playing->frames[static_cast<std::size_t>(m_frameIndex)].next;
    if (next == Frame::kRest) {
        m_playing = nullptr;
        showRest();
        finish();
        return;
    }
    showFrameOf(*m_playing, next);
}

void AgentCharacter::beginSpeech(const SpokenSentence &sentence)
{
    const QString spoken = translatedCoreText(QString::fromStdString(sentence.spoken));
    const QString written = translatedCoreText(QString::fromStdString(sentence.written));
    if (spoken.trimmed().isEmpty() && written.trimmed().isEmpty()) {
        finish();
        return;
    }
    // Nothing to say but something to show: the balloon stays as long as the words would take.
    m_mute = spoken.trimmed().isEmpty();
    m_stream = m_voice.start(m_mute ? written : spoken, m_data.voice);
    // Opened while the first audio is being made, so that the two waits overlap.
    if (!m_mute && m_voice.hasVoice())
        m_speechOutput->open(m_stream->sampleRate());
    m_streamDone = false;
    m_madeMs = 0;
    m_cues.clear();
    m_cue = 0;
    m_speaking = true;
    m_heard = false;
    m_voiceStarted = false;
    if (!written.trimmed().isEmpty() && m_window->isVisible()) {
        m_balloon->setText(written);
        m_balloon->placeBeside(*m_window);
        m_balloon->show();
        m_balloon->raise();
    }
    m_mouthTimer.start(kFirstAudioPollMs);
    followSpeech();
}

// Takes what the speech thread made since the last look, hands its audio on and shows the mouth for
// the moment of the audio being heard.
void AgentCharacter::followSpeech()
{
    QByteArray pcm;
    if (!m_streamDone)
        m_streamDone = m_stream->take(pcm, m_cues, m_madeMs);
    if (!m_voiceStarted) {
        if (pcm.isEmpty() && !m_streamDone)
            return;
        m_voiceStarted = true;
        m_heard = !m_mute && !pcm.isEmpty() && m_speechOutput->waitUntilOpen();
        if (!m_heard)
            m_speechOutput->stop();
        m_audible = false;
        m_speechClock.start();
        m_mouthTimer.start(kMouthStepMs);
    }
    if (m_heard)
        m_speechOutput->write(pcm);
    const std::optional<qint64> now = speechPosition();
    if (now && m_streamDone && *now >= m_madeMs + kBalloonLingerMs) {
        endSpeech();
        return;
    }
    MouthShape shape = MouthShape::Closed;
    while (now && m_cue < m_cues.size() && m_cues[m_cue].atMs <= *now)
        ++m_cue;
    if (now && m_cue > 0 && *now < m_madeMs)
        shape = m_cues[m_cue - 1].shape;
    if (const Animation *face = mouth(shape))
        m_window->showFrame(face->frames.front());
}

// Where the sentence is, in ms of its audio; nothing until its first sample is heard. While it is heard,
// the output's position says it, so that the mouth moves with the voice; from the first sample on the
// clock carries it where the server reports none (the last samples, or a server that stopped playing).
std::optional<qint64> AgentCharacter::speechPosition()
{
    if (!m_heard)
        return m_speechClock.elapsed();
    const int played = m_speechOutput->playedMs();
    if (!m_audible) {
        if (played == 0 && m_speechClock.elapsed() < kFirstSampleWaitMs)
            return std::nullopt;
        m_audible = true;
        m_audibleFromMs = std::max(played, 0);
        m_speechClock.start();
    }
    return std::max<qint64>(played, m_audibleFromMs + m_speechClock.elapsed());
}

void AgentCharacter::endSpeech()
{
    m_mouthTimer.stop();
    if (m_stream)
        m_stream->cancel();
    m_stream.reset();
    m_speechOutput->stop();
    m_balloon->hide();
    m_speaking = false;
    m_voiceStarted = false;
    m_cues.clear();
    showRest();
    finish();
}

const Animation *AgentCharacter::mouth(MouthShape shape) const
{
    static constexpr const char *names[] = { "SpeakClosed", "SpeakSmall", "SpeakOpen", "SpeakRound" };
    const Animation *face = m_data.animation(QLatin1String(names[static_cast<int>(shape)]));
    return face ? face : m_data.animation(kRestPose);
}

void AgentCharacter::openMenu(QPoint at)
{
    if (m_commands.empty())
        return;
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("characterMenu"));
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Command &command : m_commands) {
        QAction *action = m_menu->addAction(command.caption);
        action->setObjectName(command.name);
        const std::string name = command.name.toStdString();
        connect(action, &QAction::triggered, this, [this, name] {
            QTimer::singleShot(0, this, [this, name] {
                if (onCommand)
                    onCommand(name);
            });
        });
    }
    // Qt's Wayland connection saw no click of a layer surface, which is on a connection of its own, so it has no
    // window to hang the menu from and makes it an ordinary window: of a fixed size, compositors let it float
    // instead of tiling it across the screen.
    if (m_window->onLayerSurface())
        m_menu->setFixedSize(m_menu->sizeHint());
    m_menu->popup(at);
}

} // namespace ombrel::linux_platform
