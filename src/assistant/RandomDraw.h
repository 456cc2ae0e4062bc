#pragma once

#include <cstdint>
#include <functional>

namespace ombrel {

// The number of draws before a candidate is returned untested.
inline constexpr int kRandomDraws = 101;

// The scale of the candidates, chosen from hi alone: 10, 100, 1000 or 10000.
int randomScale(std::int16_t hi);

// Draws candidates round(r * scale - 1) (ties to even) from uniform numbers r in [0, 1) until one lies
// in lo to hi; the 101st draw is returned without testing it, so the result may lie outside the range.
std::int16_t drawBetween(std::int16_t lo, std::int16_t hi, const std::function<double()> &uniform);

} // namespace ombrel
