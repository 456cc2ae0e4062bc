#pragma once

#include "platform/linux/speech/SpeechSynthesizer.h"

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

namespace ombrel::linux_platform {

// Where a sentence is while it is heard, and the mouth shape for that moment. Knows no clock and no
// output: it is told how far the output played and how long ago the voice started.
class MouthTrack final
{
public:
    // The voice started; heard: its audio goes to an output that reports how much of it came out.
    void begin(bool heard);
    // More speech was made: its cues, and the length of all speech made so far.
    void arrived(const std::vector<MouthCue> &cues, int madeMs);
    // Where the sentence is, in ms of its audio; nothing until its first sample is heard. While it is heard,
    // the output's position says it, so that the mouth moves with the voice; from the first sample on the
    // clock carries it where the output reports none (the last samples, or a server that stopped playing).
    // playedMs: the output's position; sinceStartMs: time since the voice started; asked only after begin.
    std::optional<qint64> position(int playedMs, qint64 sinceStartMs);
    // The mouth at that moment; closed before the first cue, after the last sample and while unheard.
    // Moments are asked for in order.
    MouthShape shapeAt(std::optional<qint64> now);
    // All speech was made and heard, and the balloon was left long enough for the last word to be read.
    bool over(std::optional<qint64> now, bool allMade) const;

    // The balloon stays this much longer than the voice, so the last word can be read.
    static constexpr int kLingerMs = 400;
    // The mouth waits this long at most for the first sample to be heard; a server that plays nothing by then
    // is not waited for.
    static constexpr int kFirstSampleWaitMs = 4000;

private:
    bool m_heard = false;
    std::vector<MouthCue> m_cues;
    std::size_t m_cue = 0;
    int m_madeMs = 0;
    // The first sample was heard this far into the audio, this long after the voice started.
    bool m_audible = false;
    int m_audibleFromMs = 0;
    qint64 m_audibleAtMs = 0;
};

} // namespace ombrel::linux_platform
