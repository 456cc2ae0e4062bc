/*
 * Fills the six pages of the options window with their controls through a FormBuilder. buildTabs
 * hands each page to its own builder in a fixed order, and each builder asks the form for check
 * boxes, frames, fields, pictures and buttons by Control, giving each four placement numbers that
 * go straight to the form. Beyond placing controls, the builders set starting texts from shared
 * constants and give accessible names where no caption names a control. They also set fixed text
 * colours through ReadableText, and leave some controls disabled or hidden for later state to
 * change.
 */
#include "platform/linux/shell/OptionsTabs.h"

#include "helpers/StartingTexts.h"
#include "platform/linux/shell/NamedComboBox.h"
#include "platform/linux/shell/ReadableText.h"
#include "platform/linux/shell/StatusLine.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace ombrel::linux_platform {

namespace {

void buildAssistant(FormBuilder &form, QWidget *page)
{
    // The cast to QComboBox is what reaches the drop-down list view; it yields null for any other
    // widget type, so the lines below depend on comboBox building a real combo box.
    auto *const characters
        = qobject_cast<QComboBox *>(form.comboBox(page, Control::comboAssistant, { 480, 480, 1335, 315 }));
    // The list it drops down, named for what it lists; the box, named for what it chooses, says the
    // chosen one as its value. No caption stands beside it: the page's own names it.
    characters->view()->setAccessibleName(QStringLiteral("Assistants"));
    installNamedComboBoxes();
    characters->setAccessibleName(QStringLiteral("Assistant"));
    form.checkBox(page, Control::chkShowAssistant, QStringLiteral("Show &Assistant"), { 480, 960, 1455, 255 });
    QWidget *const frame = form.frame(page, "frameAssistant", QString(), { 120, 1320, 2295, 1815 });
    form.checkBox(frame, Control::chkSoundEffect, QStringLiteral("Enable Sound Effect"), { 120, 240, 1815, 255 });
    form.checkBox(frame, Control::chkBallonEffect, QStringLiteral("Enable Balloon Effect"), { 120, 660, 1815, 195 });
    form.checkBox(frame, Control::chkSpeakTime, QStringLiteral("Speak Time Every Hour"), { 120, 1020, 2000, 255 });
    form.checkBox(
        frame, Control::chkRandomAssistants, QStringLiteral("Use Random Assistants"), { 120, 1440, 2055, 255 });
    // The five buttons share one column at 2760, each 480 below the last: 600, 1080, 1560, 2040,
    // 2520.
    form.button(page, Control::cmdLoadDefault, QStringLiteral("Load &Default Setting"), { 2760, 600, 1695, 375 });
    form.button(page, Control::cmdSpeakTime, QStringLiteral("Speak &Time Now"), { 2760, 1080, 1695, 375 });
    form.button(page, Control::cmdExit, QStringLiteral("E&xit"), { 2760, 1560, 1695, 375 });
    form.button(page, Control::cmdHide, QStringLiteral("&Hide"), { 2760, 2040, 1695, 375 });
    form.button(page, Control::cmdHelp, QStringLiteral("&Help"), { 2760, 2520, 1695, 375 });
}

void buildStartup(FormBuilder &form, QWidget *page)
{
    form.checkBox(
        page, Control::chkRunAtStartup, QStringLiteral("Enable Ombrel to run at statup"), { 600, 480, 3495, 255 });
    QWidget *const frame
        = form.frame(page, "frameStartup", QStringLiteral("Speak option at startup"), { 120, 840, 4335, 2175 });
    form.checkBox(frame, Control::chkStartUpTime, QStringLiteral("Speak time at startup"), { 1320, 360, 1935, 315 });
    form.checkBox(frame, Control::chkStartUpDate, QStringLiteral("Speak date at startup"), { 1320, 840, 1935, 315 });
    form.checkBox(frame, Control::chkStartUpText, QStringLiteral("Speak text at startup"), { 1320, 1320, 1935, 315 });
    // The field starts filled with the shared greeting constant rather than empty.
    form.lineEdit(frame, Control::txtStartup, QString::fromUtf8(kStartingGreetingText), { 240, 1800, 3855, 300 });
}

void buildPlayVcd(FormBuilder &form, QWidget *page)
{
    QWidget *const files = form.listBox(page, Control::lstVCDFiles, { 360, 480, 1095, 1590 });
    // The file list starts disabled, like the three buttons at the bottom; the tray menu built
    // elsewhere in this document likewise starts with its eject, close and play items disabled.
    files->setEnabled(false);
    files->setAccessibleName(QStringLiteral("Video CD files"));
    QWidget *const frame = form.frame(page, "framePlayVCD", QString(), { 1800, 360, 2655, 1935 });
    form.checkBox(frame, Control::chkAutoPlayVCD, QStringLiteral("Auto Play VCD"), { 120, 240, 1455, 255 });
    form.checkBox(frame, Control::chkHideAfterPlay, QStringLiteral("Hide After Play"), { 120, 600, 1455, 255 });
    form.checkBox(
        frame, Control::chkEjectCDAfterClose, QStringLiteral("Eject CD After I Close Player"), { 120, 960, 2415, 195 });
    form.checkBox(
        frame, Control::chkCloseAfterEjection, QStringLiteral("Close CD Tray After Eject"), { 120, 1260, 2175, 195 });
    form.checkBox(
        frame, Control::chkOpenDataCD, QStringLiteral("Open Data CD With Explorer"), { 120, 1560, 2415, 195 });
    // Three parallel arrays indexed alike: entry i of each gives one picture's control, its file
    // and its accessible name, so a new state needs an entry in all three and a new loop bound in
    // place of 4.
    const Control pictures[]
        = { Control::imgCDStatus0, Control::imgCDStatus1, Control::imgCDStatus2, Control::imgCDStatus3 };
    const char *const pictureFiles[] = { "cd-no-drive.svg", "cd-no-disc.svg", "cd-disc.svg", "cd-video.svg" };
    // What each picture shows, for those who cannot see it.
    const char *const states[] = { "No CD drive", "No disc", "Data or audio disc", "Video CD" };
    for (int i = 0; i < 4; ++i) {
        QLabel *const image
            = form.picture(page, pictures[i], QString::fromLatin1(pictureFiles[i]), { 120, 2160, 480, 480 });
        image->setAccessibleName(QString::fromLatin1(states[i]));
        // All four pictures share one placement, so only one should be visible at a time; index 0,
        // no drive, shows at first and matches the no-drive text the status line starts with.
        image->setVisible(i == 0);
    }
    QLabel *const status
        = form.label(page, Control::lblVCDPlayStatus, QString::fromUtf8(kNoDriveStatus), { 840, 2400, 3615, 255 });
    // The dark blue is kept only while it stands out enough from the page face; otherwise
    // ReadableText moves it in lightness toward the palette's text colour.
    ReadableText::setColour(status, QPalette::WindowText, QColor(0, 0, 192));
    markStatusLine(status);
    form.button(page, Control::cmdPlayVCD, QStringLiteral("&Play"), { 360, 2760, 1095, 375 })->setEnabled(false);
    form.button(page, Control::cmdEjectCD, QStringLiteral("&Eject CD"), { 1770, 2760, 1095, 375 })->setEnabled(false);
    form.button(page, Control::cmdCloseCD, QStringLiteral("&Close CD"), { 3150, 2760, 1095, 375 })->setEnabled(false);
}

void buildTalkIt(FormBuilder &form, QWidget *page)
{
    // No caption stands beside the text; the page's own names it.
    form.multiLineEdit(page, Control::txtTalkIt, QString::fromUtf8(kStartingTalkText), { 120, 480, 4335, 2175 })
        ->setAccessibleName(QStringLiteral("Talk It"));
    form.button(page, Control::cmdTalkIt, QStringLiteral("Talk &It"), { 930, 2760, 1215, 375 });
    form.button(page, Control::cmdStop, QStringLiteral("&Stop"), { 2490, 2760, 1215, 375 });
}

void buildTimer(FormBuilder &form, QWidget *page)
{
    QWidget *const clock = form.frame(page, "frameTimer", QString(), { 120, 480, 4335, 495 }, false);
    form.label(clock, "lblTimeNow", QStringLiteral("Time Now :"), { 240, 120, 855, 255 });
    // The clock reading is asked in pure blue, adjusted the same way if the face makes it hard to
    // read.
    ReadableText::setColour(
        form.label(clock, Control::lblTime, QString::fromUtf8(kStartingClockText), { 1200, 120, 735, 285 }),
        QPalette::WindowText, QColor(0, 0, 255));
    QLabel *const timeAt = form.label(clock, "lblTimeAt", QStringLiteral("Timer At :"), { 2280, 120, 855, 255 });
    QWidget *const alarmTime
        = form.lineEdit(clock, Control::txtTimer, QString::fromUtf8(kStartingAlarmTime), { 3240, 120, 735, 285 });
    // Black is asked for explicitly, so the typed time also goes through ReadableText and stays
    // readable on a dark face.
    ReadableText::setColour(alarmTime, QPalette::Text, QColor(0, 0, 0));
    // The caption beside a field names it to assistive technology; named here too, since a screen
    // reader meets the field before it has looked for the caption beside it.
    timeAt->setBuddy(alarmTime);
    alarmTime->setAccessibleName(timeAt->text());
    alarmTime->setAccessibleDescription(QStringLiteral("Alarm time, hours:minutes:seconds"));
    // The armed-time label takes exactly the field's placement and starts hidden, so showing it
    // covers the spot where the alarm time is typed.
    QLabel *const armed
        = form.label(clock, Control::lblTimer, QString::fromUtf8(kStartingClockText), { 3240, 120, 735, 285 });
    ReadableText::setColour(armed, QPalette::WindowText, QColor(255, 0, 0));
    armed->setVisible(false);

    QWidget *const options
        = form.frame(page, "frmaeTimerOptions", QStringLiteral("Timer Options"), { 120, 1000, 4335, 735 });
    form.optionButton(options, Control::optTimerOption0, QStringLiteral("Shutdown"), { 240, 340, 1095, 255 });
    form.optionButton(options, Control::optTimerOption1, QStringLiteral("Reboot"), { 1560, 340, 855, 255 });
    form.optionButton(options, Control::optTimerOption2, QStringLiteral("Open Application"), { 2640, 340, 1575, 255 });

    QLabel *const pathCaption
        = form.label(page, "lblApplicationPath", QStringLiteral("Application Path :"), { 120, 1920, 1335, 255 });
    // The path caption is made the buddy of the field it names, as with the alarm time, but this
    // field gets no accessible name or description of its own here.
    pathCaption->setBuddy(form.lineEdit(
        page, Control::txtApplicationPath, QString::fromUtf8(kStartingApplicationPath), { 120, 2160, 3135, 350 }));
    form.button(page, Control::cmdBrowseApplication, QStringLiteral("&Browse"), { 3480, 2160, 975, 350 });
    // The enable switch is built as a toggle button rather than a check box, with its caption
    // asked in blue and kept readable like the other fixed colours.
    ReadableText::setColour(form.toggleButton(page, Control::chkEnableTimer,
                                QStringLiteral("Click Here To Enable Timer"), { 870, 2700, 2895, 375 }),
        QPalette::ButtonText, QColor(0, 0, 255));
}

void buildAbout(FormBuilder &form, QWidget *page)
{
    // The banner is the page's only control, so its accessible name carries all that the picture
    // says.
    form.picture(page, Control::imgOmbrel, QStringLiteral("banner.svg"), { 30, 600, 4590, 630 })
        ->setAccessibleName(QStringLiteral("Ombrel v1.0, your talking desktop friend"));
}

} // namespace

void buildTabs(FormBuilder &form, const TabPages &pages)
{
    // pages must hold at least six entries; the index fixes the content: 0 assistant, 1 startup, 2
    // play VCD, 3 talk it, 4 timer, 5 about.
    buildAssistant(form, pages[0]);
    buildStartup(form, pages[1]);
    buildPlayVcd(form, pages[2]);
    buildTalkIt(form, pages[3]);
    buildTimer(form, pages[4]);
    buildAbout(form, pages[5]);
}

} // namespace ombrel::linux_platform
