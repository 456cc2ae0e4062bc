#pragma once

#include <QString>

namespace ombrel::linux_platform {

// The folder of the files Ombrel ships (characters, help, pictures): the installed share/ombrel beside
// the program, or the source tree's data folder when run from a build.
QString dataDirectory();

} // namespace ombrel::linux_platform
