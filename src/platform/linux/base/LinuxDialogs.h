#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace ombrel::linux_platform {

// Message boxes and the open-file dialog. The boxes belong to the options window and block it while
// they are open; everything else (the icon, the tick, the character) goes on.
class LinuxDialogs final : public Dialogs
{
public:
    explicit LinuxDialogs(QWidget *owner)
        : m_owner(owner)
    {
    }

    void message(const std::string &text, const std::string &title) override;
    bool askYesNo(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName() override;

private:
    QWidget *const m_owner;
};

} // namespace ombrel::linux_platform
