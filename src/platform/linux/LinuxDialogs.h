/*
 * Declares the Qt implementation of the dialogs port, whose methods block until the user answers.
 */
#pragma once

#include "platform/Dialogs.h"

namespace ombrel::linux_platform {

class LinuxDialogs final : public Dialogs
{
public:
    void message(const std::string &text, const std::string &title) override;
    bool askYesNo(const std::string &text, const std::string &title) override;
    std::optional<std::string> openFileName() override;
};

} // namespace ombrel::linux_platform
