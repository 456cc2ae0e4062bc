#pragma once

#include <QByteArray>

namespace ombrel::linux_platform {

// Checks that an embedded picture is a self-contained SVG Qt can draw: no document type, entities,
// scripts, external pictures or references outside it. Throws PlatformError when it is not.
void checkEmbeddedSvg(const QByteArray &svg);

} // namespace ombrel::linux_platform
