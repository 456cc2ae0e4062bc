#pragma once

#include <string>

namespace ombrel {

// The entry that starts the program when the user logs in.
class AutostartEntry
{
public:
    virtual ~AutostartEntry() = default;
    // Writes the entry named name with data (the program's path, or empty for "do not start"). Silent on failure.
    virtual void setValue(const std::string &name, const std::string &data) = 0;
};

} // namespace ombrel
