#pragma once

#include "platform/Controls.h"

#include <array>
#include <cstdint>

namespace ombrel {

// How a key's value reaches its option.
enum class SettingKind
{
    CheckBox, // Data, the box's state
    Character, // Data, the selected index of comboAssistant
    TimerOption, // Data, the selected optTimerOption button
    Text, // Text, the option's text
};

// One of the twenty keys of the profile file.
struct SettingKey
{
    const char *section;
    const char *key;
    SettingKind kind;
    Control option;
    std::int16_t defaultNumber;
    const char *defaultText;
};

inline constexpr std::size_t kSettingCount = 20;
using SettingOrder = std::array<const SettingKey *, kSettingCount>;

// The keys in the order the load applies them, the order a save writes them, and the order the defaults
// are written in; the three differ on purpose.
const SettingOrder &loadOrder();
const SettingOrder &saveOrder();
const SettingOrder &resetOrder();

} // namespace ombrel
