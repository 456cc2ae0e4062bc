#pragma once

#include "platform/linux/characterfiles/CharacterData.h"

#include <QByteArray>

namespace ombrel::linux_platform {

// Makes a character's sound effect as 16-bit mono audio at the given rate.
QByteArray makeSound(const SoundRecipe &recipe, int sampleRate);

} // namespace ombrel::linux_platform
