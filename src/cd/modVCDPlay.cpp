#include "cd/modVCDPlay.h"

#include "shell/Ombrel.h"

namespace ombrel {

void modVCDPlay::PollCD() {}
void modVCDPlay::PlayVCDFile() {}
void modVCDPlay::SelectEntry(int index) { m_selected = index; }
void modVCDPlay::CDTrayDoor(bool) {}
void modVCDPlay::OnCloseAfterEjectionChanged() { TrayOpenedByProgram = false; }

} // namespace ombrel
