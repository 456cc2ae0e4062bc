/*
 * Builds every module in member order, each from the platform ports and the modules declared
 * before it, then registers itself for character, alarm notice and lifecycle events. Each such
 * event goes through dispatch to the module that handles it, so nothing runs after the program has
 * ended. The private interface methods let lower modules reach upward without holding the modules
 * above them.
 */
#include "shell/Ombrel.h"

namespace ombrel {

Ombrel::Ombrel(Platform &platform_)
    : platform(platform_)
    , dialogs(platform_.dialogs)
    , context(dialogs, platform_.log, platform_.clock, platform_.events)
    , options(platform_.window, *this)
    , settings(context, options, *this, platform_.files, platform_.disk, dialogs, platform_.log)
    , startUp(context, options, platform_.files, platform_.autostart)
    , assistant(context, tickCount, options, settings,
          { platform_.agent, platform_.files, platform_.locale, platform_.clock })
    , vcd(context, tickCount, options, assistant, *this,
          { platform_.window, platform_.icon, platform_.drive, platform_.processes })
    , alarm(context, tickCount, options, settings, assistant,
          { platform_.window, platform_.clock, platform_.locale, dialogs, platform_.notice, platform_.system,
              platform_.desktop })
    , greetings(options, assistant, { platform_.ticks, platform_.locale, platform_.clock })
    , main(context, tickCount, options, { settings, startUp, assistant, vcd, alarm, greetings },
          { platform_.window, platform_.about, platform_.icon, platform_.ticks, platform_.desktop, platform_.locale,
              platform_.clock, platform_.events })
    , iconMenu(context, options, main, assistant, vcd, alarm, platform_.icon)
    , requests(context, options, dialogs, assistant, alarm, iconMenu, platform_.service)
{
    // Registered only after every member is built, so no event can reach a module still under
    // construction.
    platform.agent.setEventHandler(this);
    platform.notice.setEventHandler(this);
    platform.lifecycle.setEventHandler(this);
}

Ombrel::~Ombrel()
{
    // The platform outlives the program, and a signal may still come.
    platform.lifecycle.setEventHandler(nullptr);
}

// The drag's id, button and position are not used; only its end matters.
void Ombrel::onDragComplete(const std::string &, int, int, int, int)
{
    dispatch("drag", [this] { assistant.onDragComplete(); });
}

void Ombrel::onCommand(const std::string &name)
{
    // The handling of the character's own commands belongs to the window.
    dispatch("character command", [this, &name] { main.characterCommand(name); });
}

void Ombrel::onNoticeCancelled()
{
    dispatch("notice cancel", [this] { alarm.cancelFromNotice(); });
}

void Ombrel::onSecondStart()
{
    // Whoever started the program again wants to see it.
    dispatch("second start", [this] { iconMenu.menuCommand(MenuItem::mnuOptions); });
}

void Ombrel::onTerminate()
{
    // Ending by signal saves the settings as Exit does.
    dispatch("terminate", [this] { main.ExitProgram(); });
}

void Ombrel::onSessionEnd()
{
    dispatch("session end", [this] { settings.SettingsAction("Save Setting"); });
}

void Ombrel::onOptionChanged(Control option)
{
    // Unlike the event handlers above, this is not wrapped in dispatch. The window reacts first,
    // then the service is shown the new state, which publishState skips when nothing it publishes
    // changed.
    main.onOptionChanged(option);
    // The character and the alarm change only through their options.
    requests.publishState();
}

CharacterPlace Ombrel::readPosition()
{
    // The assistant refreshes SavedLeft and SavedTop before they are read.
    assistant.readBackPosition();
    return { assistant.SavedLeft, assistant.SavedTop };
}

void Ombrel::keepPosition(CharacterPlace place)
{
    assistant.keepPosition(place.left, place.top);
}

std::int16_t Ombrel::RandomBetween(std::int16_t lo, std::int16_t hi)
{
    return assistant.RandomBetween(lo, hi);
}

void Ombrel::showVideoCdTab()
{
    // The window is shown before the tab is picked, and it is focused last.
    main.showWindow();
    main.selectTab(2);
    main.focusWindow();
}

void Ombrel::hideWindow()
{
    main.hideWindow();
}

} // namespace ombrel
