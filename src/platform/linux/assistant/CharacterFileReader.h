#pragma once

#include "platform/linux/assistant/CharacterData.h"

#include <QByteArray>
#include <QString>

namespace ombrel::linux_platform {

// Reads a character file of the documented text format. Anything malformed, too large or reaching
// outside the file (external pictures, entities, scripts) fails with PlatformError.
class CharacterFileReader final
{
public:
    static CharacterData readFile(const QString &path);
    static CharacterData read(const QByteArray &content);

    // Read whole on the event loop's thread, and at most what it reads in a few milliseconds.
    static constexpr qint64 kMaxFileBytes = qint64 { 1024 } * 1024;
};

} // namespace ombrel::linux_platform
