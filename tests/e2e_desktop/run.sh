#!/usr/bin/env bash
# Starts the real Ombrel under Xvfb with openbox and a tint2 panel, and drives it with xdotool:
# the icon and its tip, the options window and its six tabs, the popup menu, the close box, the About
# window, a second start, Exit and SIGTERM. Screenshots go to the artefact folder given.
#   run.sh OMBREL_PROGRAM ARTEFACT_DIR

PROGRAM=$1
SHOTS=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=desktop_steps.sh
source "$here/desktop_steps.sh"
need_tools Xvfb openbox tint2 xdotool xwininfo xprop import

mkdir -p "$SHOTS"
# A private session; no network, sound or session bus needed.
private_session e2e xdg-open systemctl shutdown reboot poweroff loginctl dbus-send
# Start without the character, its greetings and the run-at-start entry, so that no announcement or
# error message comes between the steps.
quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"

step "X server, window manager"
start_desktop 1024x768

step "Ombrel starts before any notification area exists"
start_ombrel "$PROGRAM"
wait_started
pid_alive $ombrel || fail "Ombrel ended at start"

step "a panel with a notification area comes up: the icon appears in it"
keep_starting tint2 panel_up tint2 -c /etc/xdg/tint2/tint2rc
wait_for 30 "the icon in the notification area" icon_present
log_has "icon add Ombrel v1.0" || fail "the icon was not given the tip Ombrel v1.0"
wait_for 30 "the icon's place" icon_centre
read -r ix iy < <(icon_centre)
wait_for 30 "the tip to show" hover_icon "$ix" "$iy"
shot tip
xdotool mousemove 500 300

step "left click: the options window on tab 0"
before=$(log_lines)
xdotool mousemove "$ix" "$iy" click 1
wait_for 30 "the options window" options_visible
wait_for 30 "the window shown on tab 0" log_has_after "$before" "options window shown on tab 0"
win=$(options_window)
shot tab0 "$win"

step "the six tabs"
tab_centre_x() { echo $((51 * $1 + 25)); }
for tab in 1 2 3 4; do
    xdotool mousemove --window "$win" "$(tab_centre_x $tab)" 10 click 1
    wait_for 30 "tab $tab" log_has "tab $tab selected"
    wait_for 30 "the page of tab $tab drawn" options_visible
    shot "tab$tab" "$win"
done

step "left click while on tab 4: back to tab 0"
before=$(log_lines)
xdotool mousemove "$ix" "$iy" click 1
wait_for 30 "tab 0 again" log_has_after "$before" "options window shown on tab 0"

desktop_window_steps

step "the About tab: the window hides and the About window opens on top, off the taskbar"
xdotool mousemove --window "$win" "$(tab_centre_x 5)" 10 click 1
wait_for 30 "the About window" about_window
wait_for 30 "the options window to hide" options_hidden
about=$(about_window)
states=$(xprop -id "$about" _NET_WM_STATE _NET_WM_WINDOW_TYPE)
echo "$states" | grep -q _NET_WM_STATE_ABOVE || fail "the About window is not on top: $states"
echo "$states" | grep -q -e _NET_WM_STATE_SKIP_TASKBAR -e _NET_WM_WINDOW_TYPE_SPLASH ||
    fail "the About window would show in the taskbar: $states"
read -r aw ah ax ay < <(windows | awk -v id="$about" '$1 == id {print $2, $3, $4, $5}')
[ $((ax + aw / 2)) -ge 500 ] && [ $((ax + aw / 2)) -le 524 ] || fail "the About window is not centred: x $ax"
shot about "$about"
shot tab5-screen

step "a click on the About picture: back to the options window on tab 0"
before=$(log_lines)
xdotool mousemove --window "$about" 100 80 click 1
wait_for 30 "the About window to go" about_gone
wait_for 30 "the options window" options_visible
log_has_after "$before" "options window shown on tab 0" || fail "not back on tab 0"
log_has_after "$before" "options window focused" && fail "the options window was focused after the About picture"

step "the close box hides the window; program and icon stay"
win=$(options_window)
before=$(log_lines)
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
wait_for 30 "the window to hide" options_hidden
log_has_after "$before" "settings action Save Setting" || fail "closing did not save"
pid_alive $ombrel || fail "the close box ended the program"
icon_present || fail "the icon went with the window"
after_close=$(log_lines)
wait_for 30 "the tick to go on" log_has_after "$after_close" "tick "

step "right click: the menu; Speak Time makes the character speak"
xdotool mousemove "$ix" "$iy" click 3
wait_for 30 "the popup menu" menu_open
shot menu
before=$(log_lines)
xdotool key s
wait_for 30 "the menu to close" menu_closed
wait_for 30 "the character to be asked to speak" log_has_after "$before" 'speak "Time now is '

step "a second start brings the options window up and ends"
before=$(log_lines)
QT_LOGGING_RULES="ombrel.*.debug=true" timeout 20 "$PROGRAM" >"$work/second.log" 2>&1 || fail "the second start failed"
wait_for 30 "the options window" options_visible
log_has_after "$before" "second start" || fail "the running Ombrel was not asked"
[ "$(pgrep -c -x -u "$(id -u)" ombrel -P $$ || true)" -le 1 ] || fail "two Ombrels run"

step "Hide button keeps exactly one icon"
win=$(options_window)
xdotool mousemove --window "$win" 212 152 click 1
wait_for 30 "the window to hide" options_hidden
[ "$(icon_count)" -eq 1 ] ||
    fail "not exactly one icon after Hide"

step "Exit from the menu: saved, icon gone, process ended"
before=$(log_lines)
xdotool mousemove "$ix" "$iy" click 3
wait_for 30 "the popup menu" menu_open
xdotool key e
wait_for 30 "Ombrel to end" pid_gone $ombrel
log_has_after "$before" "settings action Save Setting" || fail "Exit did not save"
wait_for 30 "the icon to leave the panel" sh -c "! xwininfo -root -tree | grep -q '(\"ombrel\" \"ombrel\")'"

step "SIGTERM saves and ends like Exit"
start_ombrel "$PROGRAM"
wait_started
wait_for 30 "the icon" icon_present
kill -TERM $ombrel
wait_for 30 "Ombrel to end" pid_gone $ombrel
log_has "settings action Save Setting" || fail "SIGTERM did not save"
log_has "icon remove" || fail "SIGTERM left the icon"

double_start_steps

if [ -f "$work/stub-calls" ]; then
    echo "stub calls:"
    cat "$work/stub-calls"
    grep -q -e systemctl -e shutdown -e reboot -e poweroff -e loginctl "$work/stub-calls" &&
        fail "a power action was asked for"
fi
echo "PASS"
