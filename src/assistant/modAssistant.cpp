#include "assistant/modAssistant.h"

#include "shell/Ombrel.h"

namespace ombrel {

void modAssistant::FillCharacterList() {}
void modAssistant::LoadCharacter() {}
void modAssistant::ShowCharacter(Flag) {}
void modAssistant::ApplySoundEffect() {}
void modAssistant::CharacterPosition(Flag) {}
void modAssistant::OnDragComplete() {}
void modAssistant::Speak(const std::string &, const std::string &) {}
void modAssistant::SpeakTime(const std::string &, const std::string &, const std::string &, Flag) {}
void modAssistant::SpeakTimeAction() {}
void modAssistant::TalkItAction() {}
void modAssistant::FillAnimationNames(Flag) {}
std::int16_t modAssistant::RandomBetween(std::int16_t lo, std::int16_t) { return lo; }
void modAssistant::AnimateRandomly() { NextAnimationTick = m_app.main.longTimerTime + 50; }
void modAssistant::PlayAnimation(const std::string &) {}
void modAssistant::StopCharacter() {}
void modAssistant::OnCommand(const std::string &) {}

} // namespace ombrel
