#!/usr/bin/env bash
# lxqt-panel with its Status Notifier plugin alone (it shows only StatusNotifierItems) on Xvfb, started after
# Ombrel: the item must register with the panel's watcher and be drawn in the panel, and come back when the
# panel restarts.
#   lxqt.sh OMBREL_PROGRAM MENU_READER ARTEFACT_DIR

PROGRAM=$1
READER=$2
SHOTS=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=panels.sh
source "$here/panels.sh"
need_tools Xvfb lxqt-panel xdotool import convert dbus-daemon dbus-send busctl jq

panel_session lxqt
mkdir -p "$SHOTS"
quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"
# One panel along the top with the Status Notifier plugin alone, on a plain dark background.
mkdir -p "$XDG_CONFIG_HOME/lxqt"
cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<'CONF'
[General]
__userfile__=true
panels=panel1

[panel1]
position=Top
alignment=-1
panelSize=32
iconSize=24
lineCount=1
desktop=0
background-color=#101010
background-image=
opacity=100
plugins=statusnotifier

[statusnotifier]
type=statusnotifier
CONF

step "an X server"
start_xvfb 1024x768

step "Ombrel starts before any panel"
start_ombrel "$PROGRAM"
wait_started

panel_shows_icon() {
    import -display "$DISPLAY" -window root -crop 1024x32+0+0 +repage "$work/panel.png" 2>/dev/null &&
        [ "$(blue_pixels "$work/panel.png")" -ge 40 ]
}

step "lxqt-panel starts: the item registers with its watcher and the panel draws it"
start_lxqt() {
    lxqt-panel >>"$work/lxqt-panel.log" 2>&1 &
    lxqt_pid=$!
    pids+=($lxqt_pid)
}
start_lxqt
wait_for 60 "the item registered with the panel's watcher" item_listed
wait_for 60 "the icon in the panel" panel_shows_icon
cp "$work/panel.png" "$SHOTS/lxqt-panel.png"
service=$(ombrel_item)
[ "$("$READER" tip "$service" /StatusNotifierItem)" = "Ombrel v1.0" ] || fail "the tip is not Ombrel v1.0"
grep -q "IconThemePath" "$work/lxqt-panel.log" && fail "the panel missed a property: $(grep IconThemePath "$work/lxqt-panel.log" | head -1)"

step "lxqt-panel restarts: the item comes back"
restart_panel "$lxqt_pid" start_lxqt
wait_for 60 "the item registered again" item_listed
wait_for 60 "the icon in the new panel" panel_shows_icon
cp "$work/panel.png" "$SHOTS/lxqt-panel-restarted.png"

step "Exit from the item's menu ends Ombrel"
service=$(ombrel_item)
"$READER" click "$service" /StatusNotifierItem "_Exit"
wait_for 30 "Ombrel to end" pid_gone "$ombrel"
[ ! -e "$work/stub-calls" ] || fail "something called $(cat "$work/stub-calls")"
echo "PASS"
