/*
 * Checks that a character file's voice line is read into VoiceSettings and that malformed lines
 * are refused. Synthesized speech is then measured to show that voice settings take effect. A
 * median pitch from autocorrelation compares the shipped voices with the default and checks the
 * fallback for an unknown voice name, durations show the rate at work, and the streaming API is
 * shown to stop early when cancelled and still serve the next request.
 */
#include "CharacterTestSupport.h"
#include "platform/Types.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"
#include "platform/linux/speech/SpeechSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

namespace ombrel::linux_platform {
namespace {

QByteArray withVoice(const QByteArray &voiceLine)
{
    // A minimal character file with the voice line placed in its header before the single
    // animation.
    return "ombrel-character 1\nname Voiced\nsize 64 64\n" + voiceLine + "\nanimation RestPose\nframe 100\n"
        + test::smallPicture("#000");
}

struct VoiceCase
{
    const char *line;
    VoiceSettings expected;
};

// Lets gtest print a case as its voice line rather than as raw bytes.
void PrintTo(const VoiceCase &voice, std::ostream *out)
{
    *out << voice.line;
}

class VoiceStatement : public ::testing::TestWithParam<VoiceCase>
{
};

TEST_P(VoiceStatement, IsRead)
{
    EXPECT_EQ(CharacterFileReader::read(withVoice(GetParam().line)).voice, GetParam().expected);
}

// Fields not given keep the values seen in the later cases, such as name "en" and range 50. Extra
// spaces between settings are accepted, and 80 and 450 are accepted as rates.
INSTANTIATE_TEST_SUITE_P(Lines, VoiceStatement,
    ::testing::Values(VoiceCase { "# no voice line", VoiceSettings {} }, VoiceCase { "voice", VoiceSettings {} },
        VoiceCase { "voice name=en-us variant=f3 pitch=80 range=20 rate=200",
            VoiceSettings { QStringLiteral("en-us"), QStringLiteral("f3"), 80, 20, 200 } },
        VoiceCase { "voice rate=450 pitch=0", VoiceSettings { QStringLiteral("en"), QString(), 0, 50, 450 } },
        VoiceCase { "voice   variant=klatt4  range=100   rate=80",
            VoiceSettings { QStringLiteral("en"), QStringLiteral("klatt4"), 50, 100, 80 } }));

class BadVoice : public ::testing::TestWithParam<const char *>
{
};

TEST_P(BadVoice, IsRefusedWithAnError)
{
    EXPECT_THROW(CharacterFileReader::read(withVoice(GetParam())), PlatformError) << GetParam();
}

// Refused lines include values just outside the accepted ranges (pitch 101, rate 79 and 451),
// non-numbers, empty values, a missing key, path-like or uppercase names, unknown or repeated
// keys, and a second voice line.
INSTANTIATE_TEST_SUITE_P(Lines, BadVoice,
    ::testing::Values("voice pitch=101", "voice pitch=-1", "voice range=200", "voice rate=79", "voice rate=451",
        "voice rate=fast", "voice pitch=", "voice en", "voice =en", "voice name=../../etc/passwd", "voice name=EN",
        "voice name=en-", "voice variant=f3/../x", "voice variant=", "voice volume=50", "voice pitch=50 pitch=60",
        "voice name=en\nvoice name=de", "voice name=en variant=f1 pitch=1 range=1 rate=100 pitch=2"));

// The fundamental frequency of voiced speech, the median over 40 ms windows, by autocorrelation.
double medianPitchHz(const Utterance &utterance)
{
    const auto *samples = reinterpret_cast<const qint16 *>(utterance.pcm.constData());
    const int count = static_cast<int>(utterance.pcm.size() / 2);
    // A 40 ms window, for example 882 samples at 22050 Hz.
    const int window = utterance.sampleRate / 25;
    // Lags cover 500 Hz down to 60 Hz: at 22050 Hz, from 44 to 367 samples.
    const int shortestLag = utterance.sampleRate / 500;
    const int longestLag = utterance.sampleRate / 60;
    std::vector<double> pitches;
    // The bound keeps start + i + lag inside the samples for every lag tried.
    for (int start = 0; start + window + longestLag < count; start += window) {
        double energy = 0;
        for (int i = 0; i < window; ++i)
            energy += double(samples[start + i]) * samples[start + i];
        // A mean square under 1e6 means an RMS amplitude under 1000.
        if (energy / window < 1000.0 * 1000.0)
            continue; // too quiet to be a vowel
        int bestLag = 0;
        double best = 0;
        for (int lag = shortestLag; lag <= longestLag; ++lag) {
            double sum = 0;
            for (int i = 0; i < window; ++i)
                sum += double(samples[start + i]) * samples[start + i + lag];
            if (sum > best) {
                best = sum;
                bestLag = lag;
            }
        }
        // energy is the autocorrelation at lag zero, so a peak above half of it marks a periodic
        // window. The pitch is rate/lag, for example 22050/147 = 150 Hz.
        if (bestLag > 0 && best > 0.5 * energy)
            pitches.push_back(double(utterance.sampleRate) / bestLag);
    }
    // Fewer than five voiced windows gives 0, which the tests assert against.
    if (pitches.size() < 5)
        return 0;
    // Partial sort that puts the middle element, the upper median for even counts, in place.
    std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
    return pitches[pitches.size() / 2];
}

TEST(Voice, TheShippedCharactersSpeakWithDifferentPitch)
{
    SpeechSynthesizer synthesizer;
    if (!synthesizer.hasVoice())
        GTEST_SKIP() << "espeak-ng voice data missing";
    const QString sentence = QStringLiteral("Good morning. Your alarm is set for nine o'clock, and all is well.");
    const CharacterData pip = CharacterFileReader::readFile(QStringLiteral(OMBREL_SHIPPED_DIR "/Pip.ACS"));
    const CharacterData orbit = CharacterFileReader::readFile(QStringLiteral(OMBREL_SHIPPED_DIR "/Orbit.ACS"));
    // The two shipped files must declare different voices before their sound is compared.
    EXPECT_NE(pip.voice, orbit.voice);
    const double pipHz = medianPitchHz(synthesizer.synthesize(sentence, pip.voice));
    const double orbitHz = medianPitchHz(synthesizer.synthesize(sentence, orbit.voice));
    const double plainHz = medianPitchHz(synthesizer.synthesize(sentence));
    ASSERT_GT(orbitHz, 0);
    ASSERT_GT(plainHz, 0);
    // Pip's bright voice is well above the plain one, Orbit's measured one below it.
    EXPECT_GT(pipHz, orbitHz * 1.5) << pipHz << " Hz against " << orbitHz << " Hz";
    // Pip must be at least 30% above the default voice and 50% above Orbit.
    EXPECT_GT(pipHz, plainHz * 1.3) << pipHz << " Hz against " << plainHz << " Hz";
    EXPECT_LT(orbitHz, plainHz * 0.9) << orbitHz << " Hz against " << plainHz << " Hz";
}

TEST(Voice, AnUnknownVoiceSpeaksWithTheDefaultOne)
{
    SpeechSynthesizer synthesizer;
    if (!synthesizer.hasVoice())
        GTEST_SKIP() << "espeak-ng voice data missing";
    const QString sentence = QStringLiteral("Hello there, how are you today?");
    VoiceSettings unknown;
    unknown.name = QStringLiteral("zz-nowhere");
    const Utterance fallback = synthesizer.synthesize(sentence, unknown);
    const Utterance plain = synthesizer.synthesize(sentence);
    EXPECT_GT(fallback.pcm.size(), 0);
    // espeak-ng varies its timing a little from one call to the next.
    EXPECT_NEAR(fallback.durationMs, plain.durationMs, plain.durationMs / 20);
    EXPECT_NEAR(medianPitchHz(fallback), medianPitchHz(plain), 10);
}

TEST(Voice, TheRateChangesTheLengthOfSpeech)
{
    SpeechSynthesizer synthesizer;
    if (!synthesizer.hasVoice())
        GTEST_SKIP() << "espeak-ng voice data missing";
    const QString sentence = QStringLiteral("One, two, three, four, five, six, seven, eight, nine, ten.");
    VoiceSettings slow;
    slow.rate = 100;
    VoiceSettings quick;
    quick.rate = 300;
    // The rates differ threefold, and the slower one must take over twice as long.
    EXPECT_GT(
        synthesizer.synthesize(sentence, slow).durationMs, synthesizer.synthesize(sentence, quick).durationMs * 2);
}

TEST(Voice, AudioOfALongTextComesInPiecesAndCancellingEndsItEarly)
{
    SpeechSynthesizer synthesizer;
    if (!synthesizer.hasVoice())
        GTEST_SKIP() << "espeak-ng voice data missing";
    const QString text = QStringLiteral("This is a long text typed into Talk It, said at once. ").repeated(74);
    const auto stream = synthesizer.start(text);
    QByteArray pcm;
    std::vector<MouthCue> cues;
    int madeMs = 0;
    bool done = false;
    // Polls until the stream has produced some audio or reports that it is done.
    while (pcm.isEmpty() && !done) {
        std::this_thread::yield();
        done = stream->take(pcm, cues, madeMs);
    }
    ASSERT_FALSE(pcm.isEmpty());
    stream->cancel();
    stream->waitDone();
    // One last take after waitDone collects what was made before the cancel took effect.
    stream->take(pcm, cues, madeMs);
    // The whole text is minutes of speech; what was made before the cancel took effect is a small part.
    const int wholeMs = synthesizer.synthesize(text).durationMs;
    EXPECT_GT(wholeMs, 120000);
    EXPECT_LT(madeMs, wholeMs / 2);
    // Integer arithmetic: the PCM collected, as milliseconds, must equal madeMs exactly.
    EXPECT_EQ(pcm.size() / 2 * 1000 / stream->sampleRate(), madeMs);
    // The speech thread goes on with the next request.
    EXPECT_GT(synthesizer.synthesize(QStringLiteral("Next.")).durationMs, 0);
}

} // namespace
} // namespace ombrel::linux_platform
