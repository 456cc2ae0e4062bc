#pragma once

#include <optional>
#include <string>

namespace ombrel {

// Modal dialogs; each keeps handling events until it closes.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A message box with an OK button and no icon.
    virtual void message(const std::string &text, const std::string &title) = 0;
    // A message box with Yes and No and no icon; true for Yes.
    virtual bool askYesNo(const std::string &text, const std::string &title) = 0;
    // The open-file dialog; nothing when cancelled.
    virtual std::optional<std::string> openFileName() = 0;
};

} // namespace ombrel
