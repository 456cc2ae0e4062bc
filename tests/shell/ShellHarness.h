#pragma once

#include "FakePlatform.h"

#include <string>
#include <vector>

namespace ombrel::test {

using Calls = std::vector<std::string>;

// A started application with the start sequence's own calls cleared from the journal, and its profile
// emptied so that fake.profileSaved() tells whether a save came since.
struct Started : AppHarness
{
    Started()
    {
        app->start();
        // Start-up may already have reported a character that cannot load; start each test afresh.
        fake.journal.clear();
        fake.dialogs.messages.clear();
        fake.emptyProfile();
    }
    // The window, About, icon and desktop calls since the last clear, in order.
    Calls shellCalls() const
    {
        Calls calls;
        for (const std::string &entry : fake.journal.entries) {
            for (const char *who : { "window: ", "about: ", "icon: ", "desktop: " }) {
                if (entry.rfind(who, 0) == 0)
                    calls.push_back(entry);
            }
        }
        return calls;
    }
};

} // namespace ombrel::test
