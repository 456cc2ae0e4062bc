#pragma once

#include "Journal.h"
#include "platform/CharacterControl.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ombrel::test {

// Records every request in order ("speak CharId \map=...") and fails where told to.
class FakeAgent final : public CharacterControl
{
public:
    void setEventHandler(CharacterEvents *events) override { m_events = events; }
    void load(const std::string &id, const std::string &fileName) override;
    void unload(const std::string &id) override;
    void show(const std::string &id) override { request("show", id); }
    void hide(const std::string &id) override { request("hide", id); }
    void speak(const std::string &id, const std::string &markup) override { request("speak", id, markup); }
    void play(const std::string &id, const std::string &animation) override;
    int sentencesWaiting(const std::string &) const override { return waitingSentences; }
    void stop(const std::string &id) override { request("stop", id); }
    void stopAnimation(const std::string &id) override { request("stopAnimation", id); }
    int left(const std::string &id) const override;
    int top(const std::string &id) const override;
    void setLeft(const std::string &id, int left) override;
    void setTop(const std::string &id, int top) override;
    void setSoundEffectsOn(const std::string &id, bool on) override { request("sound", id, on ? "1" : "0"); }
    void removeAllCommands(const std::string &id) override { request("commands.removeAll", id); }
    void addCommand(const std::string &id, const std::string &name, const std::string &caption) override
    {
        request("commands.add", id, name + " " + caption);
    }
    std::vector<std::string> animationNames(const std::string &id) const override;

    // Character files that load, compared without regard to case ("Pebble.ACS").
    std::set<std::string> loadableFiles;
    // Animation names of every loaded character.
    std::vector<std::string> animations = { "RestPose", "Read", "Greet", "Wave" };
    // Operations ("speak", "show", "left", ...) that throw PlatformError.
    std::set<std::string> failing;
    // Runs inside load before it succeeds, as the events handled while a file is read.
    std::function<void()> whileLoading;
    Journal *journal = nullptr;
    // Every request, in order, as the journal holds it.
    JournalView calls { journal, "agent: " };
    // The ids loaded now, and the file each came from.
    std::map<std::string, std::string> loaded;
    int x = 0;
    int y = 0;
    // What sentencesWaiting answers: the fake says nothing, so a test tells it how many wait.
    int waitingSentences = 0;

    // The user drags the character or chooses a command.
    void dragTo(int left, int top);
    void chooseCommand(const std::string &name);
    // The calls that start with prefix ("speak").
    std::vector<std::string> callsOf(const std::string &prefix) const;

private:
    void request(const std::string &op, const std::string &id, const std::string &arg = {}) const;
    void check(const std::string &op, const std::string &id) const;
    void note(const std::string &call) const;

    CharacterEvents *m_events = nullptr;
};

} // namespace ombrel::test
