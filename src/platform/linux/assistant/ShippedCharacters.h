#pragma once

#include <QString>

namespace ombrel::linux_platform {

// Copies the shipped character files into the characters folder when that folder is missing or holds
// no character file, so that a first run shows a character without any manual step. Returns how many
// files were copied; failures only mean fewer.
int installShippedCharacters(const QString &shippedFolder, const QString &charactersFolder);

} // namespace ombrel::linux_platform
