#!/usr/bin/env bash
# Ombrel's options window and About window as a screen reader reads them: the real program under Xvfb
# and openbox, on a private session bus with its own accessibility bus, walked through AT-SPI. Fails on
# a control without a name, an option button that is not a radio button, a Tab caught in the Talk It
# text, or an About window that the keyboard cannot close.
#   run.sh OMBREL_PROGRAM AT_SPI_BUS_LAUNCHER

PROGRAM=$1
LAUNCHER=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
probe() { /usr/bin/python3 "$here/atspi_probe.py" "$@"; }

private_session access xdg-open systemctl shutdown reboot poweroff loginctl dbus-send
session_bus
export OMBREL_CD_DEVICE=$work/no-disc.iso
quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"

step "X server, window manager and the accessibility bus"
start_desktop 1024x768
"$LAUNCHER" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
wait_for 30 "the accessibility bus" bus_has org.a11y.Bus

step "Ombrel starts, readable by assistive technology; a second start opens the options window"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_ombrel "$PROGRAM"
wait_started
"$PROGRAM" >"$work/second.log" 2>&1 || fail "the second start failed"
wait_for 10 "the options window" options_visible
wait_for 20 "the options window in the accessibility tree" probe centre "Assistant"

step "every control has a name; the option buttons are radio buttons"
probe check || fail "the accessibility tree is wrong (above)"

step "Tab in the Talk It text moves on and types nothing"
win=$(options_window)
xdotool windowactivate --sync "$win"
read -r tx ty < <(probe centre " Talk It")
xdotool mousemove "$tx" "$ty" click 1
wait_for 10 "the Talk It page" probe centre "Talk It"
read -r ex ey < <(probe centre "Talk It")
xdotool mousemove "$ex" "$ey" click 1
has_focus() {
    local focused
    focused=$(probe focused) || return 1
    grep -qxF -- "$1" <<<"$focused"
}
talk_it_focused() { has_focus "text|Talk It"; }
wait_for 10 "the Talk It text to have the focus" talk_it_focused
before=$(probe text "Talk It")
xdotool key Tab
left_talk_it() { probe focused >/dev/null && ! talk_it_focused; }
wait_for 10 "the focus to leave the Talk It text" left_talk_it
has_focus "push button|Talk It" || fail "Tab went elsewhere: $(probe focused | tr '\n' ' ')"
after=$(probe text "Talk It")
[ "$before" = "$after" ] || fail "Tab changed the text: \"$before\" became \"$after\""

step "the About window takes the focus, says its version, and closes from the keyboard to the page it came from"
for key in Escape Return alt+F4; do
    win=$(options_window)
    xdotool windowactivate --sync "$win"
    read -r ax ay < <(probe centre "About  ")
    xdotool mousemove "$ax" "$ay" click 1
    wait_for 10 "the About window" about_window
    about=$(about_window)
    about_focused() { [ "$(xdotool getwindowfocus)" = "$about" ] && has_focus "image|Ombrel version 1.0"; }
    wait_for 10 "the About window to have the keyboard" about_focused
    xdotool key --clearmodifiers "$key"
    wait_for 10 "$key to close the About window" about_gone
    wait_for 10 "the options window back" options_visible
    win=$(options_window)
    options_focused() { [ "$(xdotool getwindowfocus)" = "$win" ]; }
    wait_for 10 "the keyboard back in the options window after $key" options_focused
    talk_it_shown() { probe centre "Talk It" >/dev/null; }
    wait_for 10 "the Talk It page back after $key" talk_it_shown
    pid_alive $ombrel || fail "Ombrel ended"
done

step "Return presses the focused button; Escape closes the options window"
win=$(options_window)
xdotool windowactivate --sync "$win"
xdotool key alt+1
wait_for 10 "Alt+1 to show the first page" probe centre "Hide"
# The button takes the keyboard from a press let go outside it, which clicks nothing; then Return hides
# the window, as the button's click does.
read -r hx hy < <(probe centre "Hide")
xdotool mousemove "$hx" "$hy" mousedown 1
xdotool mousemove 5 5
xdotool mouseup 1
hide_focused() { has_focus "push button|Hide"; }
wait_for 10 "the Hide button to have the focus (pressed and let go elsewhere)" hide_focused
options_visible || fail "the options window went before Return"
xdotool key Return
wait_for 10 "Return to press Hide" options_hidden
"$PROGRAM" >"$work/third.log" 2>&1 || fail "the third start failed"
grep -qxF "Ombrel is already running; its options window was opened" "$work/third.log" ||
    fail "the third start did not say it opened the window: $(cat "$work/third.log")"
wait_for 10 "the options window again" options_visible
win=$(options_window)
xdotool windowactivate --sync "$win"
xdotool key Escape
wait_for 10 "Escape to close the options window" options_hidden
pid_alive $ombrel || fail "Ombrel ended"

echo "PASS"
