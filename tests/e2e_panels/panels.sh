# Shared by the panel tests: a private session to start real panels in, and what they are judged by. Builds on
# the end-to-end helpers.
PANELS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$PANELS_DIR/../e2e_support/lib.sh"

# panel_session NAME: a fresh private session with a session bus that starts what a panel asks for on demand
# (xfconf, dconf, the accessibility bus), within the private home.
panel_session() {
    private_session "$1" xdg-open systemctl shutdown reboot poweroff loginctl
    session_bus
}

# The item's menu at start, every item in order with its state, as the menu reader prints it
# (depth|label|enabled|visible[|submenu]).
MENU_AT_START=$PANELS_DIR/menu-at-start.txt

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

# restart_panel PID START...: ends the panel PID and, once its watcher has left the bus, runs START to start it
# again; returns when Ombrel's item is registered with the new watcher.
restart_panel() {
    local pid=$1
    shift
    stop_pid "$pid"
    wait_for 30 "the watcher to go with the panel" bus_lacks org.kde.StatusNotifierWatcher
    "$@"
    wait_for 60 "the item registered with the new watcher" item_listed
}
