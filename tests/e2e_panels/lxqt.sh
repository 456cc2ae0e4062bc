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
starts_before_panel

step "lxqt-panel starts: the item registers with its watcher and the panel draws it"
start_panel lxqt-panel
wait_for 60 "the item registered with the panel's watcher" item_listed
wait_for 60 "the icon in the panel" top_bar_shows_icon
cp "$work/panel.png" "$SHOTS/lxqt-panel.png"
tip_is_ombrel
grep -q "IconThemePath" "$work/lxqt-panel.log" && fail "the panel missed a property: $(grep IconThemePath "$work/lxqt-panel.log" | head -1)"

step "lxqt-panel restarts: the item comes back"
restart_panel
wait_for 60 "the icon in the new panel" top_bar_shows_icon
cp "$work/panel.png" "$SHOTS/lxqt-panel-restarted.png"

step "Exit from the item's menu ends Ombrel"
exit_from_item_menu
passed
