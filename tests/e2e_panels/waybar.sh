#!/usr/bin/env bash
# waybar on a headless sway without XWayland, started after Ombrel as a panel often is at login: its tray
# must take Ombrel's StatusNotifierItem and draw the icon, the item's menu must read with every label and
# state, and after waybar restarts the icon must be back. Exit from the menu then takes the icon away.
#   waybar.sh OMBREL_PROGRAM MENU_READER ARTEFACT_DIR

PROGRAM=$1
READER=$2
SHOTS=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=panels.sh
source "$here/panels.sh"
# shellcheck source=../e2e_support/sway.sh
source "$here/../e2e_support/sway.sh"
need_tools sway swaymsg waybar grim convert dbus-daemon dbus-send busctl jq

panel_session waybar

step "a headless sway without XWayland"
start_sway native

starts_before_panel
bus_lacks org.kde.StatusNotifierWatcher || fail "a watcher was there before the panel"

# A bar along the top with the tray alone, on a plain background, so that any blue in it is Ombrel's icon.
mkdir -p "$work/waybar"
cat >"$work/waybar/config" <<'JSON'
{ "layer": "top", "position": "top", "height": 32, "modules-left": [], "modules-center": [],
  "modules-right": ["tray"], "tray": { "icon-size": 24, "spacing": 4 } }
JSON
cat >"$work/waybar/style.css" <<'CSS'
* { font-family: sans-serif; min-height: 0; }
window#waybar { background: #101010; }
CSS
bar_shows_icon() {
    grim -g "0,0 1024x32" "$work/bar.png" 2>/dev/null && [ "$(blue_pixels "$work/bar.png")" -ge 40 ]
}
bar_lacks_icon() {
    grim -g "0,0 1024x32" "$work/bar.png" 2>/dev/null && [ "$(blue_pixels "$work/bar.png")" -eq 0 ]
}

step "waybar starts: its tray takes the item and draws the icon"
start_panel waybar -c "$work/waybar/config" -s "$work/waybar/style.css"
wait_for 60 "the item registered with waybar's watcher" item_listed
wait_for 60 "the icon in the bar" bar_shows_icon
cp "$work/bar.png" "$SHOTS/waybar-bar.png"

step "the item's menu, as the panel reads it over D-Bus"
service=$(ombrel_item)
"$READER" menu "$service" /StatusNotifierItem >"$work/menu"
diff -u "$MENU_AT_START" "$work/menu" || fail "the menu differs"
tip_is_ombrel

step "waybar restarts: the icon comes back"
restart_panel
wait_for 60 "the icon in the new bar" bar_shows_icon
cp "$work/bar.png" "$SHOTS/waybar-bar-restarted.png"

step "Exit from the item's menu: Ombrel ends and its icon leaves the bar"
exit_from_item_menu
wait_for 30 "the icon to leave the bar" bar_lacks_icon
pid_alive "$panel_pid" || fail "waybar ended"
passed
