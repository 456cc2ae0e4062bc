#include "FakePlatform.h"

namespace ombrel::test {

FakePlatform::FakePlatform()
{
    clock.set(2026, 12, 12, 10, 0, 0);
    for (auto *fake : {&agent.journal, &window.journal, &about.journal, &tray.journal, &dialogs.journal,
                       &desktop.journal, &system.journal, &startup.journal, &drive.journal, &processes.journal,
                       &log.journal})
        *fake = &journal;
    timer.journal = &journal;
    events.journal = &journal;
}

} // namespace ombrel::test
