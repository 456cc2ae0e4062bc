#pragma once

#include "FakePlatform.h"

#include <string>
#include <vector>

namespace ombrel::test {

using Calls = std::vector<std::string>;

// A started application with the start sequence's own calls cleared from the journal.
struct Started : AppHarness
{
    Started()
    {
        app->Start();
        // Start-up may already have reported a character that cannot load; start each test afresh.
        fake.journal.clear();
        fake.dialogs.messages.clear();
    }
    // The window, About, tray and desktop calls since the last clear, in order.
    Calls shellCalls() const
    {
        Calls calls;
        for (const std::string &entry : fake.journal.entries) {
            for (const char *who : { "window: ", "about: ", "tray: ", "desktop: " }) {
                if (entry.rfind(who, 0) == 0)
                    calls.push_back(entry);
            }
        }
        return calls;
    }
    // The settings actions since the last clear: "Save Setting", ...
    Calls settingsActions() const
    {
        const std::string marker = "settings action ";
        Calls actions;
        for (const std::string &entry : fake.journal.matching("log: ")) {
            const auto at = entry.find(marker);
            if (at != std::string::npos)
                actions.push_back(entry.substr(at + marker.size()));
        }
        return actions;
    }
};

} // namespace ombrel::test
