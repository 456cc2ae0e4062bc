#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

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

    // Read whole, bitmaps and all; the text around the bitmaps is held to kMaxTextBytes.
    static constexpr qint64 kMaxFileBytes = qint64 { 32 } * 1024 * 1024;
    static constexpr qint64 kMaxTextBytes = qint64 { 1024 } * 1024;
};

} // namespace ombrel::linux_platform
