/*
 * Picks a bounded integer from a uniform source by redrawing, with a scale set by the size of the
 * upper bound.
 */
#include "assistant/RandomDraw.h"

#include <cmath>

namespace ombrel {

int randomScale(std::int16_t hi)
{
    // For example, hi 1000 takes scale 10000 and hi 5 takes 10.
    if (hi > 999)
        return 10000;
    if (hi > 99)
        return 1000;
    if (hi > 9)
        return 100;
    return 10;
}

std::int16_t drawBetween(std::int16_t lo, std::int16_t hi, const std::function<double()> &uniform)
{
    const int scale = randomScale(hi);
    // nearbyint rounds in the default mode, to nearest with ties to even.
    auto draw = [&] { return static_cast<int>(std::nearbyint(uniform() * scale - 1.0)); };
    // Candidates range from -1 up to scale - 1; with hi 5 and r 0.37, round(3.7 - 1.0) is 3, which
    // is accepted.
    int candidate = draw();
    for (int test = 1; test < kRandomDraws; ++test) {
        // This is lo <= candidate <= hi written with one added on each side.
        if (candidate > lo - 1 && candidate < hi + 1)
            return static_cast<std::int16_t>(candidate);
        candidate = draw();
    }
    // After 100 tested candidates, the 101st returns unchecked.
    return static_cast<std::int16_t>(candidate);
}

} // namespace ombrel
