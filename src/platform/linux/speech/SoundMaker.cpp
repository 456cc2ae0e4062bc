/*
 * Builds a sound effect sample by sample as 16-bit mono audio: a tone whose pitch slides from
 * startHz to endHz, or noise instead, shaped by an envelope.
 */
#include "platform/linux/speech/SoundMaker.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace ombrel::linux_platform {

QByteArray makeSound(const SoundRecipe &recipe, int sampleRate)
{
    // For example, 200 ms at 22050 Hz gives 4410 samples, or 8820 bytes.
    const int count = recipe.durationMs * sampleRate / 1000;
    QByteArray pcm(qsizetype { count } * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::int16_t *>(pcm.data());
    double phase = 0;
    std::uint32_t noise = 0x2545F491u;
    for (int i = 0; i < count; ++i) {
        const double progress = count > 1 ? double(i) / (count - 1) : 0.0;
        const double hz = recipe.startHz + (recipe.endHz - recipe.startHz) * progress;
        // The phase is added up step by step, not worked out from i, so the sliding pitch never
        // jumps.
        phase += 2 * std::numbers::pi * hz / sampleRate;
        double value = std::sin(phase) + 0.25 * std::sin(2 * phase);
        if (recipe.noise) {
            noise = noise * 1664525u + 1013904223u;
            value = (double(noise >> 8) / double(1u << 24)) * 2 - 1;
        }
        // A quick rise and a soft fall, so that no sound clicks.
        const double attack = std::min(1.0, i / (0.005 * sampleRate));
        // The sound rises over 5 ms (about 110 samples at 22050 Hz), then falls away to zero at
        // the last sample.
        const double envelope = attack * std::pow(1.0 - progress, 1.5);
        out[i] = static_cast<std::int16_t>(std::lround(value * envelope * recipe.volume * 26000.0));
    }
    return pcm;
}

} // namespace ombrel::linux_platform
