#pragma once

#include "platform/Dialogs.h"

#include <functional>
#include <optional>
#include <string>

namespace ombrel {

// The dialogs, knowing whether one of them waits for the user: a request from another program must not
// run inside a box, where the user's answer is still to come.
class WatchedDialogs final : public Dialogs
{
public:
    explicit WatchedDialogs(Dialogs &dialogs)
        : m_dialogs(dialogs)
    {
    }

    // True while a message box or the file dialog is open.
    bool boxOpen() const { return m_open > 0; }
    // Runs as each box opens, before it waits for the user.
    void setOpenHandler(std::function<void()> onOpen) { m_onOpen = std::move(onOpen); }

    void message(const std::string &text, const std::string &title) override;
    bool askYesNo(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName() override;

private:
    template<typename Box> auto watched(Box &&box);

    Dialogs &m_dialogs;
    std::function<void()> m_onOpen;
    int m_open = 0;
};

} // namespace ombrel
