#pragma once

#include <array>

namespace ombrel {

// A command of the character's own menu: the name the handling compares, the caption the user sees.
struct CharacterCommand
{
    const char *name;
    const char *caption;
};

// The character's menu, in the order the commands are given to it.
inline constexpr std::array<CharacterCommand, 7> kCharacterCommands = { {
    { "Help", "&Help" },
    { "Exit", "&Exit" },
    { "Options", "&Options" },
    { "PlayVCD", "&Play VCD" },
    { "Close", "&Close CD Tray" },
    { "Eject", "E&ject CD Tray" },
    { "SpeakTime", "&SpeakTime" },
} };

} // namespace ombrel
