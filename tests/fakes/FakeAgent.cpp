#include "FakeAgent.h"

#include "platform/Types.h"

#include <algorithm>
#include <cctype>

namespace ombrel::test {

namespace {

// The text is taken by value and changed in place; each char goes to tolower as unsigned char so
// that bytes above 127 stay in range.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void FakeAgent::note(const std::string &call) const
{
    if (journal)
        journal->add("agent", call);
}

// The failing set is tested before the id, so an operation marked failing throws even for a
// character that was never loaded.
void FakeAgent::check(const std::string &op, const std::string &id) const
{
    if (failing.count(op))
        throw PlatformError(op + " failed");
    if (!loaded.count(id))
        throw PlatformError("no character " + id);
}

// The call is noted before it is checked, so a call that throws still shows in the journal.
void FakeAgent::request(const std::string &op, const std::string &id, const std::string &arg) const
{
    note(op + " " + id + (arg.empty() ? "" : " " + arg));
    check(op, id);
}

// Steps run in this order: note, forced failure, file lookup, whileLoading hook, id check. A hook
// that loads the same id therefore makes this load throw "id in use", and the earlier entry is
// kept.
void FakeAgent::load(const std::string &id, const std::string &fileName)
{
    note("load " + id + " " + fileName);
    if (failing.count("load"))
        throw PlatformError("load failed");
    // The lookup ignores case, so "Merlin.ACS" matches a loadable "merlin.acs".
    const bool found = std::any_of(
        loadableFiles.begin(), loadableFiles.end(), [&](const std::string &f) { return lower(f) == lower(fileName); });
    if (!found)
        throw PlatformError("cannot load " + fileName);
    if (whileLoading)
        whileLoading();
    if (loaded.count(id))
        throw PlatformError("id in use");
    loaded[id] = fileName;
}

void FakeAgent::unload(const std::string &id)
{
    note("unload " + id);
    if (failing.count("unload"))
        throw PlatformError("unload failed");
    // Erasing an id that is not loaded does nothing and does not throw.
    loaded.erase(id);
}

void FakeAgent::play(const std::string &id, const std::string &animation)
{
    request("play", id, animation);
    // The id is checked before the animation, and the play call is noted even when the animation
    // is unknown.
    if (std::find(animations.begin(), animations.end(), animation) == animations.end())
        throw PlatformError("no animation " + animation);
}

int FakeAgent::left(const std::string &id) const
{
    request("left?", id);
    // Every character shares x and y, so left answers the same for any loaded id.
    return x;
}

int FakeAgent::top(const std::string &id) const
{
    request("top?", id);
    return y;
}

void FakeAgent::setLeft(const std::string &id, int left)
{
    request("left", id, std::to_string(left));
    x = left;
}

void FakeAgent::setTop(const std::string &id, int top)
{
    request("top", id, std::to_string(top));
    y = top;
}

std::vector<std::string> FakeAgent::animationNames(const std::string &id) const
{
    request("animationNames", id);
    return animations;
}

// This path skips the journal and all checks. It reports a fixed character id and always reaches
// m_events with the new position.
void FakeAgent::dragTo(int left, int top)
{
    x = left;
    y = top;
    if (m_events)
        m_events->onDragComplete("CharId", 1, 0, left, top);
}

void FakeAgent::chooseCommand(const std::string &name)
{
    if (m_events)
        m_events->onCommand(name);
}

std::vector<std::string> FakeAgent::callsOf(const std::string &prefix) const
{
    // rfind with position 0 only matches at the start, so this keeps calls that begin with prefix;
    // an empty prefix keeps them all.
    std::vector<std::string> result;
    for (const std::string &call : calls.list()) {
        if (call.rfind(prefix, 0) == 0)
            result.push_back(call);
    }
    return result;
}

} // namespace ombrel::test
