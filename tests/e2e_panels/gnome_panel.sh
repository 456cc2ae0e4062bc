#!/usr/bin/env bash
# GNOME Shell 43 with its AppIndicator extension, headless, coming after Ombrel:
#   wayland  the shell without XWayland; Ombrel, a native Wayland client, is already running when the
#            extension comes up (as at a login where it loads late); then the extension restarts.
#   x11      an X11 session in Xvfb; Ombrel starts before the shell, which later restarts. The extension
#            also embeds old-style tray icons there: Ombrel's must not be one.
# Each time, the item must register, and the top bar must hold it with its menu as GNOME built it: every
# label, submenu and disabled state. The menu's Exit, chosen in GNOME's menu, ends Ombrel.
#   gnome_panel.sh wayland|x11 OMBREL_PROGRAM ARTEFACT_DIR

MODE=$1
PROGRAM=$2
SHOTS=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=panels.sh
source "$here/panels.sh"
# shellcheck source=../e2e_support/gnome.sh
source "$here/../e2e_support/gnome.sh"
need_tools dbus-daemon dbus-send
# A failure also shows what the top bar held.
fail_details() { [ -z "${GNOME_PID:-}" ] || { echo "--- the top bar's icons ---"; gnome_indicators; }; }
missing=$(gnome_tools_missing "$MODE")
[ -z "$missing" ] || skip "$missing is not installed"
[ -d "/usr/share/gnome-shell/extensions/$GNOME_APPINDICATOR" ] || skip "gnome-shell-extension-appindicator is not installed"
gnome_extensions=("$GNOME_APPINDICATOR")

panel_session "gnome-$MODE"
private_bus system

# The extension's icons in the top bar, as "kind title visible" lines, and the item's menu.
ours() { gnome_indicators | jq -r '.[] | "\(.kind) \(.title) \(.visible)"'; }
item_in_bar() { [ "$(ours)" = "item Ombrel true" ]; }
bar_menu() { gnome_indicators | jq -r '.[] | select(.kind == "item") | .menu[]'; }
menu_built() { [ "$(bar_menu | wc -l)" -eq 15 ]; }

check_bar() {
    wait_for 60 "the item registered with the extension's watcher" item_listed
    wait_for 60 "the item alone in the top bar" item_in_bar
    wait_for 30 "GNOME to build the item's menu" menu_built
    bar_menu >"$work/menu"
    # GNOME shows no mnemonics and leaves out the visibility of shown items.
    sed -e 's/|_/|/' -e 's/|visible//' "$MENU_AT_START" | diff -u - "$work/menu" || fail "GNOME's menu differs"
}

case $MODE in
wayland)
    step "GNOME Shell without XWayland, its AppIndicator extension not yet on"
    gnome_start wayland
    gnome_appindicator off
    wait_for 30 "no watcher" bus_lacks org.kde.StatusNotifierWatcher
    step "Ombrel starts as a native Wayland client"
    start_ombrel "$PROGRAM"
    wait_started
    step "the extension comes up: the item and its menu in the top bar"
    gnome_appindicator on
    check_bar
    step "the extension restarts: the item is back"
    gnome_appindicator off
    wait_for 30 "the watcher to go" bus_lacks org.kde.StatusNotifierWatcher
    gnome_appindicator on
    check_bar
    ;;
x11)
    step "an X server, and Ombrel before any shell"
    start_xvfb 1280x800 +extension GLX
    start_ombrel "$PROGRAM"
    wait_started
    step "GNOME Shell on X11: the item and its menu in the top bar, no embedded icon"
    gnome_start x11
    check_bar
    step "the shell restarts: the item is back, still not embedded"
    gnome_restart
    check_bar
    ;;
*) fail "no mode $MODE" ;;
esac
gnome_screenshot "$SHOTS/gnome-$MODE.png" || true

step "Exit chosen in GNOME's menu ends Ombrel"
gnome_eval 'const Clutter = imports.gi.Clutter;
    const icon = Object.entries(imports.ui.main.panel.statusArea)
        .find(([id, icon]) => id.startsWith("appindicator-") && icon && icon._indicator)[1];
    icon.menu._getMenuItems().find(item => item.label && item.label.text == "Exit")
        .activate(Clutter.Event.new(Clutter.EventType.BUTTON_RELEASE)); true' >/dev/null
wait_for 30 "Ombrel to end" pid_gone "$ombrel"
passed "$MODE"
