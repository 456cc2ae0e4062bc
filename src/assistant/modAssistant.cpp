#include "assistant/modAssistant.h"

#include "shell/Ombrel.h"
#include "shell/Wait.h"

namespace ombrel {

void modAssistant::FillCharacterList() {}
void modAssistant::LoadCharacter() {}

void modAssistant::ShowCharacter(Flag show)
{
    CharacterControl &agent = m_app.platform.agent;
    try {
        if (show) {
            agent.show(kCharId);
        } else {
            agent.hide(kCharId);
            FillAnimationNames(kFalse);
        }
    } catch (const std::exception &) {
        m_app.ShowError("Error in Show or Hide Assistant");
    }
}

void modAssistant::ApplySoundEffect() {}
void modAssistant::CharacterPosition(Flag) {}
void modAssistant::OnDragComplete() {}

void modAssistant::Speak(const std::string &text, const std::string &balloon)
{
    OptionsState &options = m_app.options;
    std::string written = balloon.empty() ? text : balloon;
    try {
        if (options.value(Control::chkBallonEffect) == 0)
            written.clear();
        if (text.empty())
            return;
        bool shownForSentence = false;
        if (options.value(Control::chkShowAssistant) == 0) {
            options.setValue(Control::chkShowAssistant, 1);
            shownForSentence = true;
        }
        m_app.trace(LogCategory::Speech, "speak \"" + text + "\" / \"" + written + "\"");
        m_app.platform.agent.speak(kCharId, "\\map=\"" + text + "\"=\"" + written + "\"\\");
        if (shownForSentence) {
            Wait(m_app, 0, 1);
            options.setValue(Control::chkShowAssistant, 0);
        }
    } catch (const std::exception &) {
        m_app.ShowError("Error in Speak");
    }
}

void modAssistant::SpeakTime(const std::string &text, const std::string &balloon, const std::string &timeText,
                             Flag always)
{
    std::string spoken = text;
    std::string written = balloon.empty() ? text : balloon;
    const std::optional<TimeOfDay> time = m_app.platform.locale.parseTime(timeText);
    if (!time) {
        m_app.ShowError("Error in Speaking Time");
        return;
    }
    if (time->minute == 0 && time->second == 0) {
        const int hour = time->hour;
        const std::string hundreds = std::to_string(100 * hour);
        if (hour < 10) {
            spoken += "O" + std::to_string(hour) + "hundread hours";
            written += (hour == 0 ? std::string("0000") : "0" + hundreds) + " hours";
        } else {
            spoken += std::to_string(hour) + "hundread hours";
            written += hundreds + " hours";
        }
    } else if (always) {
        spoken += timeText;
        written += timeText;
    } else {
        return;
    }
    Speak(spoken, written);
}

void modAssistant::SpeakTimeAction() {}
void modAssistant::TalkItAction() {}

void modAssistant::FillAnimationNames(Flag fill)
{
    if (fill)
        return;
    AnimationCount = 0;
    NextAnimationTick = 0;
    StopAnimationTick = 0;
    AnimationNames.fill({});
}

std::int16_t modAssistant::RandomBetween(std::int16_t lo, std::int16_t) { return lo; }
void modAssistant::AnimateRandomly() { NextAnimationTick = m_app.main.longTimerTime + 50; }
void modAssistant::PlayAnimation(const std::string &) {}
void modAssistant::StopCharacter() {}
void modAssistant::OnCommand(const std::string &) {}

} // namespace ombrel
