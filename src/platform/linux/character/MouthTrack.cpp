/*
 * Turns what the output reports and the time since the voice started into a position in the
 * sentence's audio, then into a mouth shape from cues appended as speech arrives. The first
 * audible moment is recorded once; after it, the clock carries the position forward whenever the
 * output reports less.
 */
#include "platform/linux/character/MouthTrack.h"

#include <algorithm>

namespace ombrel::linux_platform {

void MouthTrack::begin(bool heard)
{
    m_heard = heard;
}

void MouthTrack::arrived(const std::vector<MouthCue> &cues, int madeMs)
{
    m_cues.insert(m_cues.end(), cues.begin(), cues.end());
    m_madeMs = madeMs;
}

std::optional<qint64> MouthTrack::position(int playedMs, qint64 sinceStartMs)
{
    if (!m_heard)
        return sinceStartMs;
    if (!m_audible) {
        if (playedMs == 0 && sinceStartMs < kFirstSampleWaitMs)
            return std::nullopt;
        m_audible = true;
        m_audibleFromMs = std::max(playedMs, 0);
        m_audibleAtMs = sinceStartMs;
    }
    // If audible from 120 ms at 300 ms after the start, then at 500 ms the clock gives 120 + 200 =
    // 320, so an output still reporting 250 is passed over.
    return std::max<qint64>(playedMs, m_audibleFromMs + sinceStartMs - m_audibleAtMs);
}

MouthShape MouthTrack::shapeAt(std::optional<qint64> now)
{
    if (!now)
        return MouthShape::Closed;
    // The cue index only moves forward, which is why moments must be asked in order.
    while (m_cue < m_cues.size() && m_cues[m_cue].atMs <= *now)
        ++m_cue;
    // Past the length of all speech made so far, the mouth closes even if cues remain.
    if (m_cue > 0 && *now < m_madeMs)
        return m_cues[m_cue - 1].shape;
    return MouthShape::Closed;
}

bool MouthTrack::over(std::optional<qint64> now, bool allMade) const
{
    return now && allMade && *now >= m_madeMs + kLingerMs;
}

} // namespace ombrel::linux_platform
