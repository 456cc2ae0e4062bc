#include "platform/linux/windows/Mnemonics.h"

#include <QAbstractButton>
#include <QCoreApplication>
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
    { "chkSoundEffect", QT_TRANSLATE_NOOP("Mnemonics", "Enable &Sound Effect") },
    { "chkBallonEffect", QT_TRANSLATE_NOOP("Mnemonics", "Enable &Balloon Effect") },
    { "chkSpeakTime", QT_TRANSLATE_NOOP("Mnemonics", "Speak Time &Every Hour") },
    { "chkRandomAssistants", QT_TRANSLATE_NOOP("Mnemonics", "Use &Random Assistants") },
    // Startup.
    { "chkRunAtStartup", QT_TRANSLATE_NOOP("Mnemonics", "Enable Ombrel to &run at statup") },
    { "chkStartUpTime", QT_TRANSLATE_NOOP("Mnemonics", "Speak &time at startup") },
    { "chkStartUpDate", QT_TRANSLATE_NOOP("Mnemonics", "Speak &date at startup") },
    { "chkStartUpText", QT_TRANSLATE_NOOP("Mnemonics", "Speak te&xt at startup") },
    // Play VCD: P, E, C taken.
    { "chkAutoPlayVCD", QT_TRANSLATE_NOOP("Mnemonics", "&Auto Play VCD") },
    { "chkHideAfterPlay", QT_TRANSLATE_NOOP("Mnemonics", "&Hide After Play") },
    { "chkEjectCDAfterClose", QT_TRANSLATE_NOOP("Mnemonics", "E&ject CD After I Close Player") },
    { "chkCloseAfterEjection", QT_TRANSLATE_NOOP("Mnemonics", "Close CD &Tray After Eject") },
    { "chkOpenDataCD", QT_TRANSLATE_NOOP("Mnemonics", "&Open Data CD With Explorer") },
    // Timer: B taken. A caption beside a field takes the keyboard to the field.
    { "lblTimeAt", QT_TRANSLATE_NOOP("Mnemonics", "&Timer At :") },
    { "optTimerOption0", QT_TRANSLATE_NOOP("Mnemonics", "&Shutdown") },
    { "optTimerOption1", QT_TRANSLATE_NOOP("Mnemonics", "&Reboot") },
    { "optTimerOption2", QT_TRANSLATE_NOOP("Mnemonics", "&Open Application") },
    { "lblApplicationPath", QT_TRANSLATE_NOOP("Mnemonics", "&Application Path :") },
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
        // Each language marks a letter of its own words; a caption the language leaves alone keeps none.
        const QString caption = QCoreApplication::translate("Mnemonics", marked.caption);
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
