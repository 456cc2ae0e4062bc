/*
 * Supplies the factory's character control, on which every call except setEventHandler throws
 * PlatformError. Callers therefore take the same failure path as for any other platform error.
 */
#include "platform/linux/Factories.h"

namespace ombrel::linux_platform {

namespace {

// Stands in until the real control is built: every request fails as for a character not loaded.
class NullCharacterControl final : public CharacterControl {
public:
    // The one call that does not throw: a handler may be set, but nothing is ever sent to it.
    void setEventHandler(CharacterEvents *) override {}
    void load(const std::string &, const std::string &) override { fail(); }
    void unload(const std::string &) override { fail(); }
    void show(const std::string &) override { fail(); }
    void hide(const std::string &) override { fail(); }
    void speak(const std::string &, const std::string &) override { fail(); }
    void play(const std::string &, const std::string &) override { fail(); }
    void stop(const std::string &) override { fail(); }
    // Members that return a value need no return statement, because fail() is noreturn.
    int left(const std::string &) const override { fail(); }
    int top(const std::string &) const override { fail(); }
    void setLeft(const std::string &, int) override { fail(); }
    void setTop(const std::string &, int) override { fail(); }
    void setSoundEffectsOn(const std::string &, bool) override { fail(); }
    void removeAllCommands(const std::string &) override { fail(); }
    void addCommand(const std::string &, const std::string &, const std::string &) override { fail(); }
    std::vector<std::string> animationNames(const std::string &) const override { fail(); }

private:
    [[noreturn]] static void fail() { throw PlatformError("no character control"); }
};

} // namespace

// The file system is ignored, and each call returns a new instance.
std::unique_ptr<CharacterControl> makeCharacterControl(const FileSystem &)
{
    return std::make_unique<NullCharacterControl>();
}

} // namespace ombrel::linux_platform
