#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ombrel {

// A local date and time as the wall clock shows it.
struct LocalDateTime
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// A time of day read back from a text.
struct TimeOfDay
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const TimeOfDay &) const = default;
};

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb &) const = default;
};

// Raised by a platform operation that fails; the calling operation reports it in its own words.
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// 16-bit flags as they travel between procedures and in state.
using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

} // namespace ombrel
