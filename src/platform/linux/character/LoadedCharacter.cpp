#include "platform/linux/character/LoadedCharacter.h"

#include "platform/Types.h"
#include "platform/linux/base/WindowSystem.h"
#include "platform/linux/language/CoreTexts.h"
#include "platform/linux/speech/AudioOutput.h"
#include "platform/linux/speech/SoundMaker.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/SpeechBalloon.h"

#include <QTimer>

#include <cstdint>
#include <utility>

namespace ombrel::linux_platform {

namespace {

constexpr int kEffectSampleRate = 22050;

} // namespace

LoadedCharacter::LoadedCharacter(const QString &id, CharacterData data, const SpeechSynthesizer &voice)
    : m_data(std::move(data))
    , m_voice(voice)
    , m_window(new CharacterWindow(
          m_data, QStringLiteral("character_") + id, onNativeWayland() ? SpeechBalloon::largestSize() : QSize()))
    , m_balloon(new SpeechBalloon(QStringLiteral("balloon_") + id))
    , m_speechOutput(new AudioOutput(this))
    , m_effectOutput(new AudioOutput(this))
    , m_menu([this](const std::string &name) {
        if (onCommand)
            onCommand(name);
    })
    , m_player(
          m_data, *m_window, [this] { m_requests.done(); },
          [this](const SoundRecipe &recipe) {
              m_effectOutput->play(makeSound(recipe, kEffectSampleRate), kEffectSampleRate);
          })
    , m_speech(
          m_voice, *m_speechOutput, [this](MouthShape shape) { showMouth(shape); }, [this] { endSpeech(); })
    , m_requests([this](const CharacterRequest &request) { begin(request); })
{
    m_window->onDragged = [this](int button, int shift, int x, int y) {
        QTimer::singleShot(0, this, [this, button, shift, x, y] {
            if (onDragComplete)
                onDragComplete(button, shift, x, y);
        });
    };
    // Qt's Wayland connection saw no click of a layer surface, which is on a connection of its own, so it has no
    // window to hang the menu from and makes it an ordinary window.
    m_window->onMenuRequested = [this](QPoint at) { m_menu.open(at, m_window->onLayerSurface()); };
    m_window->onMoved = [this] {
        if (m_balloon->isVisible())
            m_balloon->placeBeside(*m_window);
    };
    m_window->onPictureShown = [this] {
        if (std::exchange(m_showAwaitsPicture, false))
            showWindow();
    };
    m_balloon->attachTo(m_window);
    m_player.showRest();
}

LoadedCharacter::~LoadedCharacter()
{
    abortCurrent();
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

void LoadedCharacter::show()
{
    m_requests.add({ CharacterRequest::Kind::Show, {}, nullptr });
}

void LoadedCharacter::hide()
{
    m_requests.add({ CharacterRequest::Kind::Hide, {}, nullptr });
}

void LoadedCharacter::speak(const std::string &markup)
{
    m_requests.add({ CharacterRequest::Kind::Speak, parseSpeechMarkup(markup), nullptr });
}

void LoadedCharacter::play(const std::string &animation)
{
    const Animation *found = m_data.animation(QString::fromStdString(animation));
    if (!found)
        throw PlatformError("the character has no animation named " + animation);
    m_requests.add({ CharacterRequest::Kind::Play, {}, found });
}

void LoadedCharacter::stop()
{
    abortCurrent();
    m_player.showRest();
}

void LoadedCharacter::stopAnimation()
{
    m_requests.dropAnimations();
    // A sentence under way is left to end by itself.
    if (!m_player.playing())
        return;
    m_player.stop();
    m_effectOutput->stop();
    m_player.showRest();
    m_requests.done();
}

int LoadedCharacter::left() const
{
    return static_cast<std::int16_t>(m_window->position().x());
}

int LoadedCharacter::top() const
{
    return static_cast<std::int16_t>(m_window->position().y());
}

void LoadedCharacter::setLeft(int left)
{
    m_window->setPosition(QPoint(static_cast<std::int16_t>(left), m_window->position().y()));
}

void LoadedCharacter::setTop(int top)
{
    m_window->setPosition(QPoint(m_window->position().x(), static_cast<std::int16_t>(top)));
}

std::vector<std::string> LoadedCharacter::animationNames() const
{
    std::vector<std::string> names;
    for (const Animation &animation : m_data.animations)
        names.push_back(animation.name.toStdString());
    return names;
}

void LoadedCharacter::begin(const CharacterRequest &request)
{
    switch (request.kind) {
    case CharacterRequest::Kind::Show:
        // Shown once it has a picture: without a compositor an empty window would show as a black square.
        if (m_window->currentFrame())
            showWindow();
        else
            m_showAwaitsPicture = true;
        break;
    case CharacterRequest::Kind::Hide:
        m_balloon->hide();
        m_window->hide();
        m_requests.done();
        break;
    case CharacterRequest::Kind::Play:
        // Not managed by the window manager, the window is not kept above others by it: every visible
        // action brings the character back to the top.
        if (m_window->isVisible())
            m_window->raise();
        m_player.play(*request.animation);
        break;
    case CharacterRequest::Kind::Speak:
        if (m_window->isVisible())
            m_window->raise();
        beginSpeech(request.sentence);
        break;
    }
}

void LoadedCharacter::showWindow()
{
    m_window->show();
    m_window->raise();
    m_requests.done();
}

void LoadedCharacter::beginSpeech(const SpokenSentence &sentence)
{
    const QString spoken = translatedCoreText(QString::fromStdString(sentence.spoken));
    const QString written = translatedCoreText(QString::fromStdString(sentence.written));
    if (spoken.trimmed().isEmpty() && written.trimmed().isEmpty()) {
        m_requests.done();
        return;
    }
    // Nothing to say but something to show: the balloon stays as long as the words would take.
    const bool mute = spoken.trimmed().isEmpty();
    m_speech.start(mute ? written : spoken, mute, m_data.voice);
    if (!written.trimmed().isEmpty() && m_window->isVisible()) {
        m_balloon->setText(written);
        m_balloon->placeBeside(*m_window);
        m_balloon->show();
        m_balloon->raise();
    }
}

void LoadedCharacter::endSpeech()
{
    m_balloon->hide();
    m_player.showRest();
    m_requests.done();
}

void LoadedCharacter::abortCurrent()
{
    m_requests.clear();
    m_player.stop();
    m_speech.cancel();
    m_effectOutput->stop();
    m_balloon->hide();
    m_showAwaitsPicture = false;
}

void LoadedCharacter::showMouth(MouthShape shape)
{
    static constexpr const char *names[] = { "SpeakClosed", "SpeakSmall", "SpeakOpen", "SpeakRound" };
    const Animation *face = m_data.animation(QLatin1String(names[static_cast<int>(shape)]));
    if (!face)
        face = m_data.animation(kRestPose);
    if (face)
        m_window->showFrame(face->frames.front());
}

} // namespace ombrel::linux_platform
