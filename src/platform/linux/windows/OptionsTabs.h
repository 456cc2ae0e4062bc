#pragma once

#include "platform/linux/windows/FormBuilder.h"

#include <QCoreApplication>

#include <array>

namespace ombrel::linux_platform {

// The six pages of the options window, each covering the whole tab control, tab row included.
using TabPages = std::array<QWidget *, 6>;

// The tab captions, blanks included.
inline constexpr std::array<const char *, 6> kTabCaptions
    = { QT_TRANSLATE_NOOP("Options", "Assistant"), QT_TRANSLATE_NOOP("Options", "Startup"),
          QT_TRANSLATE_NOOP("Options", "Play VCD "), QT_TRANSLATE_NOOP("Options", " Talk It"),
          QT_TRANSLATE_NOOP("Options", "Timer"), QT_TRANSLATE_NOOP("Options", "About  ") };

// Fills every page with its controls, in their design state.
void buildTabs(FormBuilder &form, const TabPages &pages);

} // namespace ombrel::linux_platform
