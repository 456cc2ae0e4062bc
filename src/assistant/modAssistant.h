#pragma once

#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <string>

namespace ombrel {

class Ombrel;

// The character: catalogue and loading, speech and time phrases, idle animation and its own commands.
class modAssistant
{
public:
    explicit modAssistant(Ombrel &app)
        : m_app(app)
    {
    }

    // The one id under which the chosen character is loaded.
    static constexpr const char *kCharId = "CharId";

    // Catalogue and loading
    Flag CharacterLoaded = kFalse;
    std::int16_t SavedLeft = 0;
    std::int16_t SavedTop = 0;
    void FillCharacterList();
    void LoadCharacter();
    void ShowCharacter(Flag show);
    void ApplySoundEffect();
    void CharacterPosition(Flag apply);
    void OnDragComplete();

    // Speech and time phrases
    void Speak(const std::string &text, const std::string &balloon);
    void SpeakTime(const std::string &text, const std::string &balloon, const std::string &timeText, Flag always);
    void SpeakTimeAction();
    void TalkItAction();

    // Idle animation
    std::array<std::string, 101> AnimationNames {};
    std::int16_t AnimationCount = 0;
    std::int32_t NextAnimationTick = 0;
    std::int32_t StopAnimationTick = 0;
    void FillAnimationNames(Flag fill);
    std::int16_t RandomBetween(std::int16_t lo, std::int16_t hi);
    void AnimateRandomly();
    void PlayAnimation(const std::string &name);
    void StopCharacter();

    // The character's own command menu
    void OnCommand(const std::string &name);

    // Where the character files are looked for, and the extension they carry.
    std::string CharacterFolder() const;
    static constexpr const char *kCharacterExtension = ".acs";

private:
    void RegisterCommands();

    Ombrel &m_app;
    // Sentences under way that showed the hidden character for themselves; one inside another's wait
    // leaves the showing and hiding to the outer one.
    int m_sentencesShown = 0;
    // Mixed into every reseed, so that two draws in the same millisecond still differ.
    std::uint32_t m_reseeds = 0;
};

} // namespace ombrel
