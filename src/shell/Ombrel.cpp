#include "shell/Ombrel.h"

namespace ombrel {

Ombrel::Ombrel(Platform &platform_)
    : platform(platform_)
    , main(*this)
    , options(platform_.window, main)
    , iconMenu(*this)
    , greetings(*this)
    , assistant(*this)
    , vcd(*this)
    , alarm(*this)
    , settings(*this)
    , startUp(*this)
{
    platform.agent.setEventHandler(this);
    platform.notice.setEventHandler(this);
}

void Ombrel::ShowError(const std::string &message)
{
    trace(LogCategory::Shell, "error: " + message);
    platform.dialogs.message(message, kTitle);
    // The program may have ended while the box was open.
    if (m_ended)
        throw ProgramEnded {};
}

void Ombrel::trace(LogCategory category, const std::string &line)
{
    if (platform.log.enabled(category))
        platform.log.write(category, line);
}

void Ombrel::onDragComplete(const std::string &, int, int, int, int)
{
    dispatch("drag", [this] { assistant.OnDragComplete(); });
}

void Ombrel::onCommand(const std::string &name)
{
    dispatch("character command", [this, &name] { assistant.OnCommand(name); });
}

void Ombrel::onNoticeCancelled()
{
    dispatch("notice cancel", [this] { alarm.CancelFromNotice(); });
}

} // namespace ombrel
