#pragma once

#include <string>
#include <vector>

namespace ombrel {

// Receives what the user does to a character.
class CharacterEvents
{
public:
    virtual ~CharacterEvents() = default;
    // The user finished dragging the character with the given id.
    virtual void onDragComplete(const std::string &id, int button, int shift, int x, int y) = 0;
    // The user chose the command of that name from the character's menu.
    virtual void onCommand(const std::string &name) = 0;
};

// The animated character control. Requests on one character are carried out in the order made and
// every call returns at once. Every operation throws PlatformError when it fails, for instance on an
// id that is not loaded.
class CharacterControl
{
public:
    virtual ~CharacterControl() = default;
    virtual void setEventHandler(CharacterEvents *events) = 0;
    // Loads a character file (bare file name, found in the characters folder) under id, hidden.
    virtual void load(const std::string &id, const std::string &fileName) = 0;
    // Unloads the character of that id.
    virtual void unload(const std::string &id) = 0;
    // Makes the character appear / disappear, after what is queued before.
    virtual void show(const std::string &id) = 0;
    virtual void hide(const std::string &id) = 0;
    // Queues a sentence in the markup \map="spoken"="written"\ (helpers/SpeechMarkupText), or plain text.
    virtual void speak(const std::string &id, const std::string &markup) = 0;
    // Queues an animation; an unknown name fails.
    virtual void play(const std::string &id, const std::string &animation) = 0;
    // How many sentences are queued or being said.
    virtual int sentencesWaiting(const std::string &id) const = 0;
    // Ends what the character is doing and everything queued.
    virtual void stop(const std::string &id) = 0;
    // Ends the animation being played and drops queued animations; sentences and show/hide queued or
    // under way are kept.
    virtual void stopAnimation(const std::string &id) = 0;
    // Screen position in pixels, 16-bit.
    virtual int left(const std::string &id) const = 0;
    virtual int top(const std::string &id) const = 0;
    virtual void setLeft(const std::string &id, int left) = 0;
    virtual void setTop(const std::string &id, int top) = 0;
    virtual void setSoundEffectsOn(const std::string &id, bool on) = 0;
    // The character's command menu.
    virtual void removeAllCommands(const std::string &id) = 0;
    virtual void addCommand(const std::string &id, const std::string &name, const std::string &caption) = 0;
    // The character's animation names, in the file's order.
    virtual std::vector<std::string> animationNames(const std::string &id) const = 0;
};

} // namespace ombrel
