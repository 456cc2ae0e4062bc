#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <map>
#include <string>
#include <vector>

namespace ombrel::linux_platform {

// A short sound effect described by a sweep of tone: made in memory, never read from elsewhere.
struct SoundRecipe
{
    QString name;
    int startHz = 440;
    int endHz = 440;
    int durationMs = 100;
    double volume = 0.3;
    bool noise = false;
};

// How the character sounds: an espeak-ng voice and variant, its pitch and pitch range (0 to 100, 50 being
// the voice's own) and its rate in words per minute.
struct VoiceSettings
{
    QString name = QStringLiteral("en");
    QString variant;
    int pitch = 50;
    int range = 50;
    int rate = 165;

    bool operator==(const VoiceSettings &) const = default;
};

// One picture of an animation and where the animation goes after it.
struct Frame
{
    QByteArray svg;
    // A bitmap frame's PNG picture, in place of the SVG one.
    QByteArray png;
    int durationMs = 100;
    // The index of the frame that follows, or kRest to end the animation in the rest pose.
    int next = 0;
    QString sound;
    static constexpr int kRest = -1;
};

struct Animation
{
    QString name;
    std::vector<Frame> frames;
};

// A character as read from its file.
struct CharacterData
{
    QString name;
    int width = 0;
    int height = 0;
    std::vector<Animation> animations;
    std::vector<SoundRecipe> sounds;
    VoiceSettings voice;

    // The animation of that name (compared without regard to case), or null.
    const Animation *animation(const QString &name) const;
    const SoundRecipe *sound(const QString &name) const;
};

// The name every character must have: shown when nothing else plays.
inline const QString kRestPose = QStringLiteral("RestPose");

} // namespace ombrel::linux_platform
