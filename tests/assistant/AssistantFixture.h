#pragma once

#include "FakePlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ombrel::test {

// A fresh application, not started, with helpers to choose characters and read what was said.
class AssistantTest : public ::testing::Test
{
protected:
    AppHarness h;
    Ombrel &app = *h.app;
    modAssistant &assistant = h.app->assistant;
    OptionsState &options = h.app->options;
    FakeAgent &agent = h.fake.agent;
    FakeDialogs &dialogs = h.fake.dialogs;
    Journal &journal = h.fake.journal;

    // Lists the character (once), makes its file loadable and selects it, which loads it.
    void choose(const std::string &displayName);
    // Sets an option and forgets what its change handling did.
    void preset(Control option, int value);
    // Forgets every call and message so far.
    void forget();
    // A loaded character that is shown, with balloons on: speech then makes no other requests.
    void shownCharacter();
    // Each sentence as "spoken | written".
    std::vector<std::string> sentences() const;
};

// "spoken | written" for one speak request's markup.
std::string sentence(const std::string &speakCall);

} // namespace ombrel::test
