#pragma once

#include <string>

namespace ombrel {

// A sentence ending as it is said and as the balloon shows it.
struct TimePhrase
{
    std::string spoken;
    std::string written;
};

// The phrasing of a full hour (0 to 23): said "O7hundread hours", shown "0700 hours".
TimePhrase fullHourPhrase(int hour);

} // namespace ombrel
