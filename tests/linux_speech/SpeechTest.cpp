/*
 * Checks the speech synthesizer in several ways. Its length must be plausible and match the PCM
 * size, its mouth cues must be in order and mostly open, and longer text must take longer. It must
 * not fail on odd input, phonemes must map to the expected mouth shapes, and AudioOutput must fail
 * to play on a machine without a sound device.
 */
#include "platform/linux/speech/AudioOutput.h"
#include "platform/linux/speech/SpeechSynthesizer.h"

#include <gtest/gtest.h>

namespace ombrel::linux_platform {
namespace {

TEST(Speech, ASentenceGivesAudioOfPlausibleLengthWithMouthCues)
{
    SpeechSynthesizer voice;
    ASSERT_TRUE(voice.hasVoice()) << "espeak-ng voice data missing";
    const Utterance utterance = voice.synthesize(QStringLiteral("Time now is nine hundred hours."));
    // Six words at a normal pace: between one and four seconds.
    EXPECT_GT(utterance.durationMs, 1000);
    EXPECT_LT(utterance.durationMs, 4000);
    // The PCM holds 16-bit samples, so size/2 counts samples. For example, 44100 bytes at 22050 Hz
    // is 1000 ms, and this must lie within 1 ms of durationMs.
    EXPECT_NEAR(double(utterance.pcm.size() / 2) / utterance.sampleRate * 1000, utterance.durationMs, 1.0);
    ASSERT_GT(utterance.cues.size(), 10u);
    int open = 0;
    // Starting at 1 compares each cue with the one before it. The first cue's shape is not counted
    // toward open.
    for (std::size_t i = 1; i < utterance.cues.size(); ++i) {
        EXPECT_LE(utterance.cues[i - 1].atMs, utterance.cues[i].atMs);
        open += utterance.cues[i].shape != MouthShape::Closed ? 1 : 0;
    }
    EXPECT_GT(open, 5);
    // The last cue may fall up to 50 ms after the audio ends.
    EXPECT_LE(utterance.cues.back().atMs, utterance.durationMs + 50);
}

TEST(Speech, LongerTextTakesLonger)
{
    SpeechSynthesizer voice;
    const int shortMs = voice.synthesize(QStringLiteral("Hello.")).durationMs;
    const int longMs
        = voice.synthesize(QStringLiteral("Hello, this sentence is rather longer than the first.")).durationMs;
    // More than twice as long, not merely longer.
    EXPECT_GT(longMs, shortMs * 2);
}

TEST(Speech, HostileTextIsSaidWithoutFailing)
{
    SpeechSynthesizer voice;
    // Markup-like text, empty, blank, very long and control-character inputs. Only a duration
    // between zero and ten minutes is required.
    for (const QString &text : { QStringLiteral("[[h@l'oU]] <speak>tags</speak> \"quotes\" \\ back"), QString(),
             QStringLiteral("   "), QString(20000, QLatin1Char('a')), QStringLiteral("\x01\x02\x7f") }) {
        const Utterance utterance = voice.synthesize(text);
        EXPECT_GE(utterance.durationMs, 0);
        EXPECT_LE(utterance.durationMs, 10 * 60 * 1000);
    }
}

struct PhonemeCase
{
    const char *phoneme;
    MouthShape shape;
};

TEST(Speech, PhonemesChooseMouthShapes)
{
    // An empty phoneme name falls back to Closed, like the pause "_:".
    for (const PhonemeCase &c : { PhonemeCase { "_:", MouthShape::Closed }, PhonemeCase { "m", MouthShape::Closed },
             PhonemeCase { "b", MouthShape::Closed }, PhonemeCase { "a", MouthShape::Open },
             PhonemeCase { "aI", MouthShape::Open }, PhonemeCase { "V", MouthShape::Open },
             PhonemeCase { "u:", MouthShape::Round }, PhonemeCase { "oU", MouthShape::Round },
             PhonemeCase { "w", MouthShape::Round }, PhonemeCase { "s", MouthShape::Small },
             PhonemeCase { "I", MouthShape::Small }, PhonemeCase { "", MouthShape::Closed } })
        EXPECT_EQ(mouthForPhoneme(c.phoneme), c.shape) << c.phoneme;
}

TEST(Speech, WithoutAnAudioDevicePlayingFailsAtOnce)
{
    // This machine has no sound card: the output must say so at once rather than wait for a signal.
    AudioOutput output;
    // One second of silence: 22050 samples of two bytes each. The test passes whenever play
    // reports failure.
    if (output.play(QByteArray(22050 * 2, '\0'), 22050))
        GTEST_SKIP() << "an audio device exists here";
    output.stop();
}

} // namespace
} // namespace ombrel::linux_platform
