#pragma once

#include "foundation/Context.h"
#include "foundation/OptionsState.h"
#include "foundation/TickCount.h"
#include "foundation/TimeOfDayWatch.h"
#include "platform/CharacterControl.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocaleFormat.h"
#include "platform/Types.h"
#include "settings/modSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace ombrel {

// The character: catalogue and loading, speech and time phrases, idle animation and its own menu.
class modAssistant
{
public:
    // The ports the character module reaches.
    struct Ports
    {
        CharacterControl &agent;
        FileSystem &files;
        LocaleFormat &locale;
        Clock &clock;
    };

    modAssistant(
        Context &context, const TickCount &tickCount, OptionsState &options, modSettings &settings, Ports ports)
        : m_context(context)
        , m_tickCount(tickCount)
        , m_options(options)
        , m_settings(settings)
        , m_ports(ports)
    {
    }

    // The one id under which the chosen character is loaded.
    static constexpr const char *kCharId = "CharId";

    // Catalogue and loading
    Flag CharacterLoaded = kFalse;
    std::int16_t SavedLeft = 0;
    std::int16_t SavedTop = 0;
    void FillCharacterList();
    // Reads the characters folder again, so that characters added since are listed; the chosen one stays
    // chosen. Called when the options window is shown.
    void refreshCharacterList();
    void LoadCharacter();
    void ShowCharacter(Flag show);
    void ApplySoundEffect();
    void CharacterPosition(Flag apply);
    // Copies where the character stands into SavedLeft and SavedTop: CharacterPosition's reading form.
    void readBackPosition();
    // Keeps a stored position in SavedLeft and SavedTop, for CharacterPosition to apply.
    void keepPosition(std::int16_t left, std::int16_t top);
    void onDragComplete();

    // Speech and time phrases
    void Speak(const std::string &text, const std::string &balloon);
    void SpeakTime(const std::string &text, const std::string &balloon, const std::string &timeText, Flag always);
    void speakTimeAction();
    // The tick's hourly duty: SpeakTime with the clock's time, which says the full hour; a full hour that a held
    // or late tick let pass is said late, and one seen again after the clock was set back is not said twice.
    void hourlyTime();
    // Change handling of chkSpeakTime: the hours passed before now are none of the duty's.
    void onSpeakTimeChanged();
    void talkItAction();
    // Sentences queued or being said by the character; none when no character is loaded.
    int sentencesWaiting() const;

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
    // The idle animation's end: leaves sentences queued or being said.
    void stopIdleAnimation();
    // The tick's schedule of the idle animation, with the tick count just raised.
    void animationTick();

    // Where the character files are looked for, and the extension they carry.
    std::string characterFolder() const;
    // The display names of the character files, in the list's order; throws when an existing folder cannot be read.
    std::vector<std::string> listedCharacters();
    static constexpr const char *kCharacterExtension = ".acs";

private:
    void registerCommands();

    Context &m_context;
    const TickCount &m_tickCount;
    OptionsState &m_options;
    modSettings &m_settings;
    Ports m_ports;
    // Mixed into every reseed, so that two draws in the same millisecond still differ.
    std::uint32_t m_reseeds = 0;
    // The clock as the hourly duty saw it.
    TimeOfDayWatch m_hourWatch;
};

} // namespace ombrel
