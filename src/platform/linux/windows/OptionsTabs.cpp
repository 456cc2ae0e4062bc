/*
 * Lays out the six pages of the options window in tab order through one FormBuilder, each control
 * placed by a rectangle in twips on the page or frame it is given. Captions go through
 * QCoreApplication::translate in the Options context, while texts the logic may later replace use
 * translatedCoreText, as LinuxOptionsWindow::setText does. Some controls start disabled or hidden:
 * Play VCD's list and buttons, three of the four CD pictures and the second timer label.
 */
#include "platform/linux/windows/OptionsTabs.h"

#include "helpers/StartingTexts.h"
#include "platform/linux/language/CoreTexts.h"
#include "platform/linux/windows/NamedComboBox.h"
#include "platform/linux/windows/ReadableText.h"
#include "platform/linux/windows/StatusLine.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace ombrel::linux_platform {

namespace {

// The four check box captions carry no '&': markMnemonics later finds each by name and marks it
// only if its text still equals its own entry with the '&' removed, so a caption changed here must
// change there too.
void buildAssistant(FormBuilder &form, QWidget *page)
{
    auto *const characters
        = qobject_cast<QComboBox *>(form.comboBox(page, Control::comboAssistant, { 480, 480, 1335, 315 }));
    // The list it drops down, named for what it lists; the box, named for what it chooses, says the
    // chosen one as its value. No caption stands beside it: the page's own names it.
    characters->view()->setAccessibleName(QCoreApplication::translate("Options", "Assistants"));
    // The factory and the name must both be in place before assistive technology first asks for
    // this box, since the factory passes over a box without a name.
    installNamedComboBoxes();
    characters->setAccessibleName(QCoreApplication::translate("Options", "Assistant"));
    form.checkBox(page, Control::chkShowAssistant, QCoreApplication::translate("Options", "Show &Assistant"),
        { 480, 960, 1455, 255 });
    QWidget *const frame = form.frame(page, "frameAssistant", QString(), { 120, 1320, 2295, 1815 });
    form.checkBox(frame, Control::chkSoundEffect, QCoreApplication::translate("Options", "Enable Sound Effect"),
        { 120, 240, 1815, 255 });
    form.checkBox(frame, Control::chkBallonEffect, QCoreApplication::translate("Options", "Enable Balloon Effect"),
        { 120, 660, 1815, 195 });
    form.checkBox(frame, Control::chkSpeakTime, QCoreApplication::translate("Options", "Speak Time Every Hour"),
        { 120, 1020, 2000, 255 });
    form.checkBox(frame, Control::chkRandomAssistants, QCoreApplication::translate("Options", "Use Random Assistants"),
        { 120, 1440, 2055, 255 });
    form.button(page, Control::cmdLoadDefault, QCoreApplication::translate("Options", "Load &Default Setting"),
        { 2760, 600, 1695, 375 });
    form.button(page, Control::cmdSpeakTime, QCoreApplication::translate("Options", "Speak &Time Now"),
        { 2760, 1080, 1695, 375 });
    form.button(page, Control::cmdExit, QCoreApplication::translate("Options", "E&xit"), { 2760, 1560, 1695, 375 });
    form.button(page, Control::cmdHide, QCoreApplication::translate("Options", "&Hide"), { 2760, 2040, 1695, 375 });
    form.button(page, Control::cmdHelp, QCoreApplication::translate("Options", "&Help"), { 2760, 2520, 1695, 375 });
}

// The startup check boxes are likewise written without '&' and marked later by markMnemonics,
// whose entries repeat these captions letter for letter.
void buildStartup(FormBuilder &form, QWidget *page)
{
    form.checkBox(page, Control::chkRunAtStartup,
        QCoreApplication::translate("Options", "Enable Ombrel to run at statup"), { 600, 480, 3495, 255 });
    QWidget *const frame = form.frame(page, "frameStartup",
        QCoreApplication::translate("Options", "Speak option at startup"), { 120, 840, 4335, 2175 });
    form.checkBox(frame, Control::chkStartUpTime, QCoreApplication::translate("Options", "Speak time at startup"),
        { 1320, 360, 1935, 315 });
    form.checkBox(frame, Control::chkStartUpDate, QCoreApplication::translate("Options", "Speak date at startup"),
        { 1320, 840, 1935, 315 });
    form.checkBox(frame, Control::chkStartUpText, QCoreApplication::translate("Options", "Speak text at startup"),
        { 1320, 1320, 1935, 315 });
    // Starts with the greeting text; unlike captions, text sent to this field through setText is
    // never translated.
    form.lineEdit(frame, Control::txtStartup, QString::fromUtf8(kStartingGreetingText), { 240, 1800, 3855, 300 });
}

void buildPlayVcd(FormBuilder &form, QWidget *page)
{
    // Disabled from the start, and named since no caption stands beside it.
    QWidget *const files = form.listBox(page, Control::lstVCDFiles, { 360, 480, 1095, 1590 });
    files->setEnabled(false);
    files->setAccessibleName(QCoreApplication::translate("Options", "Video CD files"));
    QWidget *const frame = form.frame(page, "framePlayVCD", QString(), { 1800, 360, 2655, 1935 });
    // These five captions too are marked later by markMnemonics and must match its entries.
    form.checkBox(frame, Control::chkAutoPlayVCD, QCoreApplication::translate("Options", "Auto Play VCD"),
        { 120, 240, 1455, 255 });
    form.checkBox(frame, Control::chkHideAfterPlay, QCoreApplication::translate("Options", "Hide After Play"),
        { 120, 600, 1455, 255 });
    form.checkBox(frame, Control::chkEjectCDAfterClose,
        QCoreApplication::translate("Options", "Eject CD After I Close Player"), { 120, 960, 2415, 195 });
    form.checkBox(frame, Control::chkCloseAfterEjection,
        QCoreApplication::translate("Options", "Close CD Tray After Eject"), { 120, 1260, 2175, 195 });
    form.checkBox(frame, Control::chkOpenDataCD, QCoreApplication::translate("Options", "Open Data CD With Explorer"),
        { 120, 1560, 2415, 195 });
    const Control pictures[]
        = { Control::imgCDStatus0, Control::imgCDStatus1, Control::imgCDStatus2, Control::imgCDStatus3 };
    const char *const pictureFiles[] = { "cd-no-drive.svg", "cd-no-disc.svg", "cd-disc.svg", "cd-video.svg" };
    // What each picture shows, for those who cannot see it.
    const char *const states[] = { QT_TRANSLATE_NOOP("Options", "No CD drive"), QT_TRANSLATE_NOOP("Options", "No disc"),
        QT_TRANSLATE_NOOP("Options", "Data or audio disc"), QT_TRANSLATE_NOOP("Options", "Video CD") };
    // All four pictures share one spot, and only the first, imgCDStatus0, starts visible, agreeing
    // with the no-drive status text set below.
    for (int i = 0; i < 4; ++i) {
        QLabel *const image
            = form.picture(page, pictures[i], QString::fromLatin1(pictureFiles[i]), { 120, 2160, 480, 480 });
        // translate must be given the same Options context that QT_TRANSLATE_NOOP marked, or no
        // translation is found and the English stays.
        image->setAccessibleName(QCoreApplication::translate("Options", states[i]));
        image->setVisible(i == 0);
    }
    // A core text, translated as setText translates the texts the logic sends later.
    QLabel *const status = form.label(page, Control::lblVCDPlayStatus,
        translatedCoreText(QString::fromUtf8(kNoDriveStatus)), { 840, 2400, 3615, 255 });
    ReadableText::setColour(status, QPalette::WindowText, QColor(0, 0, 192));
    markStatusLine(status);
    // The three CD buttons start disabled, like the list.
    form.button(page, Control::cmdPlayVCD, QCoreApplication::translate("Options", "&Play"), { 360, 2760, 1095, 375 })
        ->setEnabled(false);
    form.button(
            page, Control::cmdEjectCD, QCoreApplication::translate("Options", "&Eject CD"), { 1770, 2760, 1095, 375 })
        ->setEnabled(false);
    form.button(
            page, Control::cmdCloseCD, QCoreApplication::translate("Options", "&Close CD"), { 3150, 2760, 1095, 375 })
        ->setEnabled(false);
}

void buildTalkIt(FormBuilder &form, QWidget *page)
{
    // No caption stands beside the text; the page's own names it.
    form.multiLineEdit(page, Control::txtTalkIt, QString::fromUtf8(kStartingTalkText), { 120, 480, 4335, 2175 })
        ->setAccessibleName(QCoreApplication::translate("Options", "Talk It"));
    form.button(page, Control::cmdTalkIt, QCoreApplication::translate("Options", "Talk &It"), { 930, 2760, 1215, 375 });
    form.button(page, Control::cmdStop, QCoreApplication::translate("Options", "&Stop"), { 2490, 2760, 1215, 375 });
}

void buildTimer(FormBuilder &form, QWidget *page)
{
    QWidget *const clock = form.frame(page, "frameTimer", QString(), { 120, 480, 4335, 495 }, false);
    form.label(clock, "lblTimeNow", QCoreApplication::translate("Options", "Time Now :"), { 240, 120, 855, 255 });
    ReadableText::setColour(
        form.label(clock, Control::lblTime, QString::fromUtf8(kStartingClockText), { 1200, 120, 735, 285 }),
        QPalette::WindowText, QColor(0, 0, 255));
    QLabel *const timeAt
        = form.label(clock, "lblTimeAt", QCoreApplication::translate("Options", "Timer At :"), { 2280, 120, 855, 255 });
    QWidget *const alarmTime
        = form.lineEdit(clock, Control::txtTimer, QString::fromUtf8(kStartingAlarmTime), { 3240, 120, 735, 285 });
    ReadableText::setColour(alarmTime, QPalette::Text, QColor(0, 0, 0));
    // The caption beside a field names it to assistive technology; named here too, since a screen
    // reader meets the field before it has looked for the caption beside it.
    timeAt->setBuddy(alarmTime);
    // Taken now, before markMnemonics adds its '&', so the name reads as the visible caption; a
    // later change to the caption does not follow.
    alarmTime->setAccessibleName(timeAt->text());
    alarmTime->setAccessibleDescription(QStringLiteral("Alarm time, hours:minutes:seconds"));
    // Placed exactly over the alarm field and hidden at first.
    QLabel *const armed
        = form.label(clock, Control::lblTimer, QString::fromUtf8(kStartingClockText), { 3240, 120, 735, 285 });
    ReadableText::setColour(armed, QPalette::WindowText, QColor(255, 0, 0));
    armed->setVisible(false);

    QWidget *const options = form.frame(
        page, "frmaeTimerOptions", QCoreApplication::translate("Options", "Timer Options"), { 120, 1000, 4335, 735 });
    // The three option buttons are marked later by markMnemonics, which finds each by its
    // optTimerOption name.
    form.optionButton(
        options, Control::optTimerOption0, QCoreApplication::translate("Options", "Shutdown"), { 240, 340, 1095, 255 });
    form.optionButton(
        options, Control::optTimerOption1, QCoreApplication::translate("Options", "Reboot"), { 1560, 340, 855, 255 });
    form.optionButton(options, Control::optTimerOption2, QCoreApplication::translate("Options", "Open Application"),
        { 2640, 340, 1575, 255 });

    QLabel *const pathCaption = form.label(page, "lblApplicationPath",
        QCoreApplication::translate("Options", "Application Path :"), { 120, 1920, 1335, 255 });
    // As with the timer caption, the buddy is what lets markMnemonics mark this caption.
    pathCaption->setBuddy(form.lineEdit(
        page, Control::txtApplicationPath, QString::fromUtf8(kStartingApplicationPath), { 120, 2160, 3135, 350 }));
    form.button(page, Control::cmdBrowseApplication, QCoreApplication::translate("Options", "&Browse"),
        { 3480, 2160, 975, 350 });
    // Its caption is a core text, translated like the texts the logic later sends through setText.
    ReadableText::setColour(
        form.toggleButton(page, Control::chkEnableTimer,
            translatedCoreText(QStringLiteral("Click Here To Enable Timer")), { 870, 2700, 2895, 375 }),
        QPalette::ButtonText, QColor(0, 0, 255));
}

void buildAbout(FormBuilder &form, QWidget *page)
{
    // The About page holds only this banner, named for screen readers.
    form.picture(page, Control::imgOmbrel, QStringLiteral("banner.svg"), { 30, 600, 4590, 630 })
        ->setAccessibleName(QCoreApplication::translate("Options", "Ombrel v1.0, your talking desktop friend"));
}

} // namespace

// Page i is the one shown for tab i, so this order must follow the order of kTabCaptions, and
// pages must hold six entries.
void buildTabs(FormBuilder &form, const TabPages &pages)
{
    buildAssistant(form, pages[0]);
    buildStartup(form, pages[1]);
    buildPlayVcd(form, pages[2]);
    buildTalkIt(form, pages[3]);
    buildTimer(form, pages[4]);
    buildAbout(form, pages[5]);
}

} // namespace ombrel::linux_platform
