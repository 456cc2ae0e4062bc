/*
 * Implements the assistant fixture's helpers on the harness fakes. Choosing a character edits the
 * option state's combo list and the fake agent's loadable files, and forget wipes every recorder
 * so a test sees only what follows. sentence splits one speak call's map markup into its spoken
 * and written texts.
 */
#include "AssistantFixture.h"

#include <algorithm>

namespace ombrel::test {

void AssistantTest::choose(const std::string &displayName)
{
    const auto &items = options.comboItems();
    auto found = std::find(items.begin(), items.end(), displayName);
    // An unlisted name is appended, and the iterator is taken again from the list because
    // appending may move its storage.
    if (found == items.end()) {
        options.addComboItem(displayName);
        found = std::prev(options.comboItems().end());
    }
    // Made loadable before the index changes, since selecting loads the character at once.
    agent.loadableFiles.insert(displayName + ".ACS");
    options.setComboIndex(static_cast<int>(found - options.comboItems().begin()));
}

void AssistantTest::preset(Control option, int value)
{
    options.setValue(option, value);
    forget();
}

void AssistantTest::forget()
{
    journal.clear();
    agent.calls.clear();
    dialogs.messages.clear();
    h.fake.ticks.calls.clear();
    h.fake.window.calls.clear();
}

void AssistantTest::shownCharacter()
{
    options.setValue(Control::chkBallonEffect, 1);
    options.setValue(Control::chkShowAssistant, 1);
    choose("Pebble");
    forget();
}

std::vector<std::string> AssistantTest::sentences() const
{
    std::vector<std::string> result;
    for (const std::string &call : agent.callsOf("speak "))
        result.push_back(sentence(call));
    return result;
}

std::string sentence(const std::string &speakCall)
{
    const std::string open = "\\map=\"";
    const std::string middle = "\"=\"";
    const std::size_t start = speakCall.find(open);
    const std::size_t split = speakCall.find(middle, start);
    // Returns a marked text instead of failing when the markup is missing; split + 5 leaves room
    // for the three-character middle marker and two trailing characters.
    if (start == std::string::npos || split == std::string::npos || speakCall.size() < split + 5)
        return "unparsed: " + speakCall;
    const std::string spoken = speakCall.substr(start + open.size(), split - start - open.size());
    // The written part runs from after the middle marker up to the last two characters, which are
    // dropped.
    const std::string written = speakCall.substr(split + middle.size(), speakCall.size() - split - middle.size() - 2);
    return spoken + " | " + written;
}

} // namespace ombrel::test
