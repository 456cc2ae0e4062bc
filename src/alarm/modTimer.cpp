#include "alarm/modTimer.h"

#include "shell/Ombrel.h"

namespace ombrel {

void modTimer::OnEnableTimerChanged() {}
void modTimer::UpdateTimerState() {}
void modTimer::ArmAlarm() {}
void modTimer::CheckAlarm() {}
void modTimer::Browse() {}
void modTimer::MenuShutdown() {}
void modTimer::MenuReboot() {}
void modTimer::ShutdownSystem(std::int16_t) {}
void modTimer::RebootSystem(std::int16_t) {}
void modTimer::OpenApplication() {}

} // namespace ombrel
