#pragma once

#include "platform/CharacterControl.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/SpeechBalloon.h"

#include <QApplication>
#include <QMenu>

#include <stdexcept>
#include <string>

// A loaded character as a person finds it on the screen: its windows by the names they carry (where the balloon
// is drawn inside the character's window, it is found there), and the frame each shows. For tests and benchmarks.
namespace ombrel::test {

template<typename Widget> Widget *widgetNamed(const QString &name)
{
    // Windows of characters unloaded before are gone once their deletion, left to the event loop, is done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Widget *found = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() != name)
            continue;
        if (found)
            throw std::runtime_error("two windows named " + name.toStdString());
        found = dynamic_cast<Widget *>(widget);
    }
    return found;
}

template<typename Widget> Widget &oneNamed(const QString &name)
{
    Widget *found = widgetNamed<Widget>(name);
    if (!found)
        throw std::runtime_error("no window named " + name.toStdString());
    return *found;
}

inline linux_platform::CharacterWindow &characterWindow(const std::string &id)
{
    return oneNamed<linux_platform::CharacterWindow>(QStringLiteral("character_") + QString::fromStdString(id));
}

inline linux_platform::SpeechBalloon &speechBalloon(const std::string &id)
{
    return oneNamed<linux_platform::SpeechBalloon>(QStringLiteral("balloon_") + QString::fromStdString(id));
}

// The character's command menu while one is open, or null.
inline QMenu *characterMenu()
{
    return widgetNamed<QMenu>(QStringLiteral("characterMenu"));
}

// The first frame of the character's animation of that name.
inline const linux_platform::Frame &firstFrame(const linux_platform::CharacterWindow &window, const char *animation)
{
    const linux_platform::Animation *found = window.character().animation(QLatin1String(animation));
    if (!found)
        throw std::runtime_error(std::string("no animation named ") + animation);
    return found->frames.front();
}

// One of the frames of that animation is shown.
inline bool showsAnimation(const linux_platform::CharacterWindow &window, const char *animation)
{
    const linux_platform::Animation *found = window.character().animation(QLatin1String(animation));
    const linux_platform::Frame *shown = window.currentFrame();
    return found && shown && shown >= &found->frames.front() && shown <= &found->frames.back();
}

// A mouth shape of speech is shown: from the sentence's first audio on, the face is one of them.
inline bool showsMouth(const linux_platform::CharacterWindow &window)
{
    for (const char *mouth : { "SpeakClosed", "SpeakSmall", "SpeakOpen", "SpeakRound" }) {
        if (showsAnimation(window, mouth))
            return true;
    }
    return false;
}

// Queues a sentence with nothing in it behind what was asked: once no sentence waits, all of that was done.
inline void markEnd(CharacterControl &control, const std::string &id)
{
    control.speak(id, "");
}

} // namespace ombrel::test
