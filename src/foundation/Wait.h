#pragma once

#include "foundation/Context.h"

#include <cstdint>

namespace ombrel {

// Handles events until the wall clock, in whole seconds, reaches the moment of the call plus the
// minutes and seconds. Throws ProgramEnded when the program ends meanwhile.
void Wait(Context &context, std::int16_t minutes, std::int16_t seconds);

} // namespace ombrel
