#include "cd/modVCDPlay.h"

#include "base/StartingTexts.h"
#include "shell/Ombrel.h"
#include "shell/Wait.h"

#include <array>

namespace ombrel {

namespace {

constexpr std::array kStatusPictures
    = { Control::imgCDStatus0, Control::imgCDStatus1, Control::imgCDStatus2, Control::imgCDStatus3 };

} // namespace

modVCDPlay::modVCDPlay(Ombrel &app)
    : m_app(app)
{
    ShowDesignState();
}

void modVCDPlay::ShowDesignState()
{
    OptionsWindow &window = m_app.platform.window;
    window.setText(Control::lblVCDPlayStatus, kNoDriveStatus);
    for (Control picture : kStatusPictures)
        window.setVisible(picture, picture == Control::imgCDStatus0);
    window.setItems(Control::lstVCDFiles, {});
    window.setCurrentIndex(Control::lstVCDFiles, -1);
    for (Control control : { Control::lstVCDFiles, Control::cmdPlayVCD, Control::cmdEjectCD, Control::cmdCloseCD })
        window.setEnabled(control, false);
}

void modVCDPlay::PollCD()
{
    const OptionsState &options = m_app.options;
    if (CDDrive.empty())
        DetectCDDrive();
    if (CDDrive != kNoDrive) {
        const std::string kind = ClassifyDisc(CDDrive);
        if (kind != LastDiscKind) {
            // Recorded before the reaction waits, so that nested ticks do not report the disc again.
            LastDiscKind = kind;
            m_app.trace(LogCategory::Cd, "disc kind \"" + kind + "\" in " + CDDrive);
            ShowDiscStatus();
        }
    }
    if (options.checked(Control::chkEjectCDAfterClose) && PlayerProcess != 0)
        WatchPlayer();
    if (options.checked(Control::chkCloseAfterEjection) && TrayOpenedByProgram)
        AutoCloseTray();
}

void modVCDPlay::DetectCDDrive()
{
    CDDrive = kNoDrive;
    const std::string drive = m_app.platform.drive.firstDrive();
    if (!drive.empty())
        CDDrive = drive;
    m_app.trace(LogCategory::Cd, "drive " + CDDrive);
}

std::string modVCDPlay::ClassifyDisc(const std::string &drive)
{
    OpticalDrive &optical = m_app.platform.drive;
    try {
        if (optical.probe(drive) == DiscProbe::Empty)
            return {};
        return optical.listVideoFiles(drive).empty() ? "CD" : "VCD";
    } catch (const std::exception &) {
        // A drive that cannot be read holds no disc.
        return "NO_CD";
    }
}

void modVCDPlay::SetPlayControls(bool enabled)
{
    OptionsWindow &window = m_app.platform.window;
    window.setEnabled(Control::cmdPlayVCD, enabled);
    window.setEnabled(Control::lstVCDFiles, enabled);
    m_app.platform.icon.setMenuItemEnabled(MenuItem::mnuPlayVCD, enabled);
}

void modVCDPlay::ClearFileList()
{
    m_files.clear();
    m_selected = -1;
    m_app.platform.window.setItems(Control::lstVCDFiles, m_files);
}

void modVCDPlay::ShowDiscStatus()
{
    Platform &p = m_app.platform;
    OptionsState &options = m_app.options;
    frmMain &main = m_app.main;

    for (Control picture : kStatusPictures)
        p.window.setVisible(picture, false);
    p.window.setEnabled(Control::cmdCloseCD, true);
    p.window.setEnabled(Control::cmdEjectCD, true);
    m_trayControlsEnabled = true;
    p.icon.setMenuItemEnabled(MenuItem::mnuEjectCD, true);
    p.icon.setMenuItemEnabled(MenuItem::mnuCloseCD, true);

    if (LastDiscKind == "NO_CD") {
        p.window.setText(Control::lblVCDPlayStatus, "Status : No CD is inserted in " + CDDrive + " drive.");
        p.window.setVisible(Control::imgCDStatus1, true);
        SetPlayControls(false);
        ClearFileList();
    } else if (LastDiscKind == "CD") {
        p.window.setText(Control::lblVCDPlayStatus, "Status : Data Or Audio CD is inserted in " + CDDrive + " drive.");
        p.window.setVisible(Control::imgCDStatus2, true);
        SetPlayControls(false);
        ClearFileList();
        if (options.checked(Control::chkOpenDataCD)) {
            try {
                p.drive.openDisc(CDDrive);
            } catch (const std::exception &error) {
                // The disc is reported all the same; a desktop that cannot show it is no fault of the tick.
                m_app.trace(LogCategory::Cd, std::string("cannot open the disc: ") + error.what());
            }
        }
        m_app.assistant.Speak("A data CD is detected in " + DriveLetter() + " drive", "");
    } else if (LastDiscKind == "VCD") {
        p.window.setText(Control::lblVCDPlayStatus, "Status : Video CD is inserted in " + CDDrive + " drive.");
        p.window.setVisible(Control::imgCDStatus3, true);
        FillVCDFileList();
        SetPlayControls(true);
        if (options.checked(Control::chkAutoPlayVCD)) {
            main.ShowWindow();
            main.SelectTab(2);
            main.FocusWindow();
            m_app.assistant.Speak(
                "A video CD is detected in " + DriveLetter() + " drive. Playing in Windows Media Player.", "");
            Wait(m_app, 0, 4);
            PlayVCDFile();
        } else {
            m_app.assistant.Speak("A video CD is detected in " + DriveLetter() + " drive.", "");
            Wait(m_app, 0, 3);
        }
    }
}

void modVCDPlay::FillVCDFileList()
{
    OptionsWindow &window = m_app.platform.window;
    ClearFileList();
    try {
        m_files = m_app.platform.drive.listVideoFiles(CDDrive);
    } catch (const std::exception &error) {
        // The disc went away since it was classified: the list stays empty.
        m_app.trace(LogCategory::Cd, std::string("listing failed: ") + error.what());
    }
    window.setItems(Control::lstVCDFiles, m_files);
    PlayIndex = 0;
    if (!m_files.empty())
        SelectEntry(0);
    else
        window.setCurrentIndex(Control::lstVCDFiles, -1);
}

} // namespace ombrel
