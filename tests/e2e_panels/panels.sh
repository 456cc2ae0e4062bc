# Shared by the panel tests: a private session to start real panels in, and what they are judged by. Builds on
# the end-to-end helpers.
PANELS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$PANELS_DIR/../e2e_support/lib.sh"

# panel_session NAME: a fresh private session with a session bus that starts what a panel asks for on demand
# (xfconf, dconf, the accessibility bus), within the private home; the quiet profile, and the folder SHOTS
# for the screenshots.
panel_session() {
    private_session "$1" xdg-open systemctl shutdown reboot poweroff loginctl
    session_bus
    mkdir -p "$SHOTS"
    quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"
}

# starts_before_panel: Ombrel started, and its start over, before any panel is there.
starts_before_panel() {
    step "Ombrel starts before any panel"
    start_ombrel "$PROGRAM"
    wait_started
}

# blue_pixels PICTURE: how many pixels have the blue of Ombrel's icon (give or take the blending at its edges).
blue_pixels() {
    convert "$1" -fuzz 12% -fill "#ff00ff" -opaque "#2a5db0" -fill black +opaque "#ff00ff" -fill white \
        -opaque "#ff00ff" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# ombrel_item: the bus name under which the panel's watcher lists Ombrel's item (a connection of process
# $ombrel); fails while it lists none.
ombrel_item() {
    local entry name
    for entry in $(busctl --address="$DBUS_SESSION_BUS_ADDRESS" --json=short get-property \
        org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems 2>/dev/null | jq -r '.data[]'); do
        # Listed as NAME, NAME/PATH or NAME@PATH.
        name=${entry%%[/@]*}
        if [ "$(bus_pid "$name")" = "$ombrel" ]; then
            echo "$name"
            return 0
        fi
    done
    return 1
}
item_listed() { ombrel_item >/dev/null; }

# tip_is_ombrel: the item's tip, read as a panel reads it with the menu reader READER, is Ombrel's.
tip_is_ombrel() {
    local tip
    tip=$("$READER" tip "$(ombrel_item)" /StatusNotifierItem)
    [ "$tip" = "Ombrel v1.0" ] || fail "the tip reads \"$tip\", not Ombrel v1.0"
}

# top_bar_shows_icon: a look at the top 32 rows of the X screen, left in $work/panel.png, finds the icon's blue.
top_bar_shows_icon() {
    import -display "$DISPLAY" -window root -crop 1024x32+0+0 +repage "$work/panel.png" 2>/dev/null &&
        [ "$(blue_pixels "$work/panel.png")" -ge 40 ]
}

# start_panel COMMAND...: starts the panel, its output in $work/PROGRAM.log and its process in panel_pid;
# restart_panel starts the same again.
start_panel() {
    panel_command=("$@")
    "$@" >>"$work/$(basename "$1").log" 2>&1 &
    panel_pid=$!
    pids+=($panel_pid)
}

# restart_panel: ends the panel and, once its watcher has left the bus, starts it again; returns when
# Ombrel's item is registered with the new watcher.
restart_panel() {
    stop_pid "$panel_pid"
    wait_for 30 "the watcher to go with the panel" bus_lacks org.kde.StatusNotifierWatcher
    start_panel "${panel_command[@]}"
    wait_for 60 "the item registered with the new watcher" item_listed
}

# exit_from_item_menu: Exit clicked in the item's menu, as the panel's menu would click it, ends Ombrel.
exit_from_item_menu() {
    "$READER" click "$(ombrel_item)" /StatusNotifierItem "_Exit"
    wait_for 30 "Ombrel to end" pid_gone "$ombrel"
}
