/*
 * Looks up animations by name without regard to case and sound recipes by exact name. Each is a
 * linear scan returning a pointer into its vector, or null.
 */
#include "platform/linux/characterfiles/CharacterData.h"

namespace ombrel::linux_platform {

const Animation *CharacterData::animation(const QString &wanted) const
{
    for (const Animation &candidate : animations) {
        if (candidate.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

const SoundRecipe *CharacterData::sound(const QString &wanted) const
{
    for (const SoundRecipe &candidate : sounds) {
        // Case matters here, unlike the animation lookup, so "Beep" and "beep" are different
        // sounds.
        if (candidate.name == wanted)
            return &candidate;
    }
    return nullptr;
}

} // namespace ombrel::linux_platform
