/*
 * Supervises the optical drive for the options window. The constructor builds the tray and
 * playback parts on the drive name and player handle held here, then shows the design state.
 * PollCD finds a drive while the name is empty, classifies the disc, and reacts through
 * ShowDiscStatus only when the kind changed. It then lets playback watch the player and the tray
 * close itself, each only when its option is checked. ShowDiscStatus sets the status text and
 * picture, the play controls and the file list, and may speak, wait and start playback.
 */
#include "cd/modVCDPlay.h"

#include "foundation/Wait.h"
#include "helpers/StartingTexts.h"

#include <array>
#include <utility>
#include <vector>

namespace ombrel {

namespace {

// One picture per status: 0 no drive, 1 no disc, 2 data or audio CD, 3 Video CD; each reaction
// hides all of them before showing one.
constexpr std::array kStatusPictures
    = { Control::imgCDStatus0, Control::imgCDStatus1, Control::imgCDStatus2, Control::imgCDStatus3 };

} // namespace

modVCDPlay::modVCDPlay(Context &context, const TickCount &tickCount, const OptionsState &options,
    modAssistant &assistant, CdWindowRequests &window, Ports ports)
    : tray(context, tickCount, assistant, { ports.window, ports.icon, ports.drive, ports.processes }, CDDrive,
        PlayerProcess)
    , playback(context, options, assistant, window, { ports.window, ports.processes }, CDDrive, PlayerProcess, tray)
    , m_context(context)
    , m_options(options)
    , m_assistant(assistant)
    , m_windowRequests(window)
    , m_ports(ports)
{
    showDesignState();
}

void modVCDPlay::showDesignState()
{
    OptionsWindow &window = m_ports.window;
    window.setText(Control::lblVCDPlayStatus, kNoDriveStatus);
    // Only the first picture, the no-drive one, stays visible.
    for (Control picture : kStatusPictures)
        window.setVisible(picture, picture == Control::imgCDStatus0);
    window.setItems(Control::lstVCDFiles, {});
    window.setCurrentIndex(Control::lstVCDFiles, -1);
    // The tray buttons stay disabled until a disc reaction calls DiscTray::enableControls.
    for (Control control : { Control::lstVCDFiles, Control::cmdPlayVCD, Control::cmdEjectCD, Control::cmdCloseCD })
        window.setEnabled(control, false);
}

void modVCDPlay::PollCD()
{
    const OptionsState &options = m_options;
    if (CDDrive.empty())
        DetectCDDrive();
    if (CDDrive != kNoDrive) {
        const std::string kind = ClassifyDisc(CDDrive);
        // Only a change of kind reacts, so a disc left in place is reported once: VCD seen again
        // on the next tick does nothing.
        if (kind != LastDiscKind) {
            // Recorded before the reaction waits, so that nested ticks do not report the disc again.
            LastDiscKind = kind;
            m_context.trace(LogCategory::Cd, "disc kind \"" + kind + "\" in " + CDDrive);
            ShowDiscStatus();
        }
    }
    // Here the next file is only started while chkEjectCDAfterClose is checked; unchecked, the run
    // stops after the current file.
    if (options.checked(Control::chkEjectCDAfterClose) && PlayerProcess != 0)
        playback.WatchPlayer();
    // The automatic close is limited to a tray the program opened itself.
    if (options.checked(Control::chkCloseAfterEjection) && tray.TrayOpenedByProgram)
        tray.AutoCloseTray();
}

void modVCDPlay::DetectCDDrive()
{
    // Reset first, so that a port returning an empty name leaves kNoDrive.
    CDDrive = kNoDrive;
    const std::string drive = m_ports.drive.firstDrive();
    if (!drive.empty())
        CDDrive = drive;
    m_context.trace(LogCategory::Cd, "drive " + CDDrive);
}

std::string modVCDPlay::ClassifyDisc(const std::string &drive)
{
    OpticalDrive &optical = m_ports.drive;
    try {
        // An empty kind matches no branch of ShowDiscStatus, which then only hides the pictures
        // and enables the tray controls.
        if (optical.probe(drive) == DiscProbe::Empty)
            return {};
        // A readable disc without video files counts as a data or audio CD.
        return optical.listVideoFiles(drive).empty() ? "CD" : "VCD";
    } catch (const std::exception &) {
        // A drive that cannot be read holds no disc.
        return "NO_CD";
    }
}

void modVCDPlay::setPlayControls(bool enabled)
{
    OptionsWindow &window = m_ports.window;
    window.setEnabled(Control::cmdPlayVCD, enabled);
    window.setEnabled(Control::lstVCDFiles, enabled);
    m_ports.icon.setMenuItemEnabled(MenuItem::mnuPlayVCD, enabled);
}

void modVCDPlay::ShowDiscStatus()
{
    OptionsWindow &window = m_ports.window;
    const OptionsState &options = m_options;

    for (Control picture : kStatusPictures)
        window.setVisible(picture, false);
    // Any disc reaction shows that a drive answered, so the tray controls are enabled from here
    // on.
    tray.enableControls();

    if (LastDiscKind == "NO_CD") {
        window.setText(Control::lblVCDPlayStatus, "Status : No CD is inserted in " + CDDrive + " drive.");
        window.setVisible(Control::imgCDStatus1, true);
        setPlayControls(false);
        playback.clearFileList();
    } else if (LastDiscKind == "CD") {
        window.setText(Control::lblVCDPlayStatus, "Status : Data Or Audio CD is inserted in " + CDDrive + " drive.");
        window.setVisible(Control::imgCDStatus2, true);
        setPlayControls(false);
        playback.clearFileList();
        if (options.checked(Control::chkOpenDataCD)) {
            try {
                m_ports.drive.openDisc(CDDrive);
            } catch (const std::exception &error) {
                // The disc is reported all the same; a desktop that cannot show it is no fault of the tick.
                m_context.trace(LogCategory::Cd, std::string("cannot open the disc: ") + error.what());
            }
        }
        m_assistant.Speak("A data CD is detected in " + driveLetter() + " drive", "");
    } else if (LastDiscKind == "VCD") {
        window.setText(Control::lblVCDPlayStatus, "Status : Video CD is inserted in " + CDDrive + " drive.");
        window.setVisible(Control::imgCDStatus3, true);
        // Filled before the controls are enabled and before auto-play, since PlayVCDFile plays the
        // selected entry.
        FillVCDFileList();
        setPlayControls(true);
        if (options.checked(Control::chkAutoPlayVCD)) {
            // Shown before the announcement; PlayVCDFile may hide it again when chkHideAfterPlay
            // is checked.
            m_windowRequests.showVideoCdTab();
            m_assistant.Speak(
                "A video CD is detected in " + driveLetter() + " drive. Playing in Windows Media Player.", "");
            // The announcement already said that playback starts, which is why PlayVCDFile skips
            // its own message for this first file.
            Wait(m_context, 0, 4);
            playback.PlayVCDFile();
        } else {
            m_assistant.Speak("A video CD is detected in " + driveLetter() + " drive.", "");
            Wait(m_context, 0, 3);
        }
    }
}

void modVCDPlay::FillVCDFileList()
{
    // fillFileList leaves the selection untouched when the new list is empty, so clearing first
    // keeps it at -1 instead of pointing beyond the list.
    playback.clearFileList();
    std::vector<std::string> files;
    try {
        files = m_ports.drive.listVideoFiles(CDDrive);
    } catch (const std::exception &error) {
        // The disc went away since it was classified: the list stays empty.
        m_context.trace(LogCategory::Cd, std::string("listing failed: ") + error.what());
    }
    // Even an empty list resets PlayIndex and clears the shown selection.
    playback.fillFileList(std::move(files));
}

} // namespace ombrel
