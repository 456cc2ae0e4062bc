#pragma once

#include <QString>
#include <QStringList>

namespace ombrel::linux_platform {

// Copies the shipped character files into the characters folder when that folder is missing or holds
// no character file, so that a first run shows a character without any manual step. Returns how many
// files were copied; failures only mean fewer.
int installShippedCharacters(const QString &shippedFolder, const QString &charactersFolder);
// The same from several folders: the source tree's and the build's, when run from a build.
int installShippedCharacters(const QStringList &shippedFolders, const QString &charactersFolder);

// The folders of the shipped characters.
QStringList shippedCharacterFolders();

} // namespace ombrel::linux_platform
