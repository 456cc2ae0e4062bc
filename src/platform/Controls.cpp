/*
 * Maps each Control to its object name through a table built from the same list that defines the
 * enumeration.
 */
#include "platform/Controls.h"

#include <array>

namespace ombrel {

const char *controlName(Control control)
{
#define OMBREL_CONTROL_NAME(name) #name,
    static constexpr std::array<const char *, kControlCount> names = { OMBREL_CONTROLS(OMBREL_CONTROL_NAME) };
#undef OMBREL_CONTROL_NAME
    return names[static_cast<int>(control)];
}

} // namespace ombrel
