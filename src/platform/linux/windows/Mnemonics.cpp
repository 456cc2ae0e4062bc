#include "platform/linux/windows/Mnemonics.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace ombrel::linux_platform {

namespace {

struct Marked
{
    const char *name;
    const char *caption;
};

// Chosen so that no two controls seen at once share a letter: a page's controls, its buttons' design
// letters and the tab row (whose tabs are reached with Alt and their number instead).
const Marked kMarked[] = {
    // Assistant: A, D, T, X, H taken by the design's captions.
    { "chkSoundEffect", "Enable &Sound Effect" },
    { "chkBallonEffect", "Enable &Balloon Effect" },
    { "chkSpeakTime", "Speak Time &Every Hour" },
    { "chkRandomAssistants", "Use &Random Assistants" },
    // Startup.
    { "chkRunAtStartup", "Enable Ombrel to &run at statup" },
    { "chkStartUpTime", "Speak &time at startup" },
    { "chkStartUpDate", "Speak &date at startup" },
    { "chkStartUpText", "Speak te&xt at startup" },
    // Play VCD: P, E, C taken.
    { "chkAutoPlayVCD", "&Auto Play VCD" },
    { "chkHideAfterPlay", "&Hide After Play" },
    { "chkEjectCDAfterClose", "E&ject CD After I Close Player" },
    { "chkCloseAfterEjection", "Close CD &Tray After Eject" },
    { "chkOpenDataCD", "&Open Data CD With Explorer" },
    // Timer: B taken. A caption beside a field takes the keyboard to the field.
    { "lblTimeAt", "&Timer At :" },
    { "optTimerOption0", "&Shutdown" },
    { "optTimerOption1", "&Reboot" },
    { "optTimerOption2", "&Open Application" },
    { "lblApplicationPath", "&Application Path :" },
};

QString withoutMark(const QString &caption)
{
    QString plain = caption;
    return plain.remove(QLatin1Char('&'));
}

} // namespace

void markMnemonics(QWidget *window)
{
    for (const Marked &marked : kMarked) {
        const QString name = QString::fromLatin1(marked.name);
        const QString caption = QString::fromUtf8(marked.caption);
        if (auto *const button = window->findChild<QAbstractButton *>(name)) {
            if (button->text() == withoutMark(caption))
                button->setText(caption);
        } else if (auto *const label = window->findChild<QLabel *>(name)) {
            if (label->text() == withoutMark(caption) && label->buddy())
                label->setText(caption);
        }
    }
}

} // namespace ombrel::linux_platform
