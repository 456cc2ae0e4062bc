#!/usr/bin/env bash
# Ombrel under a panel that draws the menu itself: a stand-in StatusNotifierItem host on a private
# session bus reads the icon's tip and menu over D-Bus, checks every item and its state, and clicks
# Speak Time; the time must then be heard on a silent sound server. A left click brings up the
# options window, and Exit from the menu ends Ombrel.
# The drive is an image file that is not there, a drive without a disc: once it has been looked at,
# Eject and Close are enabled, which the panel's menu must follow.
#   run.sh OMBREL_PROGRAM STAND_IN_HOST

PROGRAM=$1
HOST=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"

# A private session with a session bus of its own; the system bus is out of reach.
private_session sni xdg-open systemctl shutdown reboot poweroff loginctl dbus-send
session_bus
export OMBREL_CD_DEVICE=$work/no-disc.iso
# Without the character shown, greetings or the run-at-start entry: nothing is heard until the click.
quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"

step "X server and a silent sound server"
start_xvfb
silent_sound_server

step "the stand-in panel takes the watcher's name before Ombrel starts"
"$HOST" watch "$work/items" >"$work/host.log" 2>&1 &
pids+=($!)
wait_for 30 "the stand-in watcher" bus_has org.kde.StatusNotifierWatcher

step "Ombrel registers its item with the panel"
start_ombrel "$PROGRAM"
wait_for 30 "the item to register" test -s "$work/items"
read -r service path <"$work/items"
tip=$("$HOST" tip "$service" "$path")
[ "$tip" = "Ombrel v1.0" ] || fail "the tip reads \"$tip\""

step "the menu read over D-Bus: every item in order, with its state, kept up to date"
eject_enabled() { "$HOST" menu "$service" "$path" | grep -qx "1|_Eject|enabled|visible"; }
wait_for 30 "Eject enabled in the panel's menu once the drive is seen" eject_enabled
"$HOST" menu "$service" "$path" >"$work/menu"
# The menu at start, with Eject and Close enabled now that the drive has been seen.
sed -e 's/^1|_Eject|disabled|/1|_Eject|enabled|/' -e 's/^1|_Close|disabled|/1|_Close|enabled|/' "$MENU_AT_START" |
    diff -u - "$work/menu" || fail "the panel's menu differs"

step "Speak Time clicked in the panel's menu: the time is heard"
# Only waits for the start to be over, so that nothing else is speaking.
wait_started
parec -d silent.monitor --raw --format=s16le --rate=22050 --channels=1 >"$work/heard.raw" 2>"$work/parec.log" &
pids+=($!)
wait_for 30 "the recording to run" test -s "$work/heard.raw"
silent() { cmp -s -n "$(stat -c %s "$work/heard.raw")" "$work/heard.raw" /dev/zero; }
silent || fail "something was heard before the click"
"$HOST" click "$service" "$path" "_Speak Time"
heard() { ! silent; }
wait_for 30 "the time to be heard" heard

step "a left click on the icon in the panel opens the options window"
options_hidden || fail "the options window was up before the click"
"$HOST" activate "$service" "$path"
wait_for 30 "the options window" options_visible

step "Exit clicked in the panel's menu ends Ombrel"
"$HOST" click "$service" "$path" "_Exit"
wait_for 30 "Ombrel to end" pid_gone $ombrel

if [ -f "$work/stub-calls" ]; then
    grep -q -e systemctl -e shutdown -e reboot -e poweroff -e loginctl "$work/stub-calls" &&
        fail "a power action was asked for"
fi
echo "PASS"
