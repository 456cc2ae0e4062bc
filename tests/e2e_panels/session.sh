# Shared by the panel tests: a private session to start real panels in, and waits. Builds on the end-to-end
# helpers (wait_for, fail, private_session).
PANELS_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$PANELS_LIB_DIR/../e2e_support/lib.sh"

# descendants PID: every process below PID, deepest last.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        echo "$child"
        descendants "$child"
    done
}

# running PID: the process is there and not yet a zombie.
running() { [ -r "/proc/$1/stat" ] && ! grep -q ') Z ' "/proc/$1/stat" 2>/dev/null; }

# Replaces the helpers' cleanup: what the buses and the shell started on demand (dconf, the shell's own
# services) is ended too, before the temporary home goes; a helper left running would fall back to the real
# home once its own is gone.
cleanup() {
    local pid all=()
    for pid in "${pids[@]}"; do
        # shellcheck disable=SC2207
        all+=("$pid" $(descendants "$pid"))
    done
    for pid in "${all[@]}"; do kill "$pid" 2>/dev/null || true; done
    local deadline=$((SECONDS + 15))
    for pid in "${all[@]}"; do
        while running "$pid" && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}

skip() {
    echo "SKIP: $*"
    exit 77
}

# need_tools TOOL...: skips the test, naming the first tool that is missing.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

# panel_session NAME: a fresh private session (temporary home and XDG folders, runtime folder, stubs for
# whatever would act on the machine), then its own D-Bus session bus. The bus starts after the folders are
# set, so that what it starts on demand (dconf, the accessibility bus) keeps to them too.
panel_session() {
    private_session "$1" xdg-open systemctl shutdown reboot poweroff loginctl
    export PATH=$work/bin:$PATH TZ=UTC
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER XAUTHORITY QT_LOGGING_RULES
    unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION GNOME_SETUP_DISPLAY
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/session-bus" >/dev/null 2>&1 &
    pids+=($!)
    wait_for 20 "the private session bus" test -s "$work/session-bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
    # Nothing may reach the machine's own system bus.
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/no-system-bus
}

# private_system_bus: a system bus of our own, for programs that will not start without one. Nothing
# provides logind or any other service on it.
private_system_bus() {
    cat >"$work/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile >/dev/null 2>&1 &
    pids+=($!)
    wait_for 20 "the private system bus" test -S "$work/system-bus"
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/system-bus
}

# start_xvfb WIDTHxHEIGHT [XVFB OPTIONS...]: an X server on a free display, set as DISPLAY.
start_xvfb() {
    local size=$1
    shift
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    wait_for 30 "Xvfb to report its display" test -s "$work/display"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
}

# start_ombrel PROGRAM: starts Ombrel with its diagnostics in LOG, sets OMBREL_PID, and waits until its
# start sequence is over.
start_ombrel() {
    export LOG=$work/ombrel.log
    QT_LOGGING_RULES="ombrel.*.debug=true" "$1" >"$LOG" 2>&1 &
    OMBREL_PID=$!
    pids+=($OMBREL_PID)
    wait_for 60 "the start sequence to finish" log_has "tick 1"
}

# The item's menu at start, every item in order with its state, as the menu reader prints it
# (depth|label|enabled|visible[|submenu]).
MENU_AT_START=$PANELS_LIB_DIR/menu-at-start.txt

# bus_has NAME: the name has an owner on the session bus.
bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        "string:$1" 2>/dev/null | grep -q "boolean true"
}
bus_lacks() { ! bus_has "$1"; }

# bus_owner NAME: the unique name that owns NAME.
bus_owner() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
        "string:$1" 2>/dev/null | tr -d ' '
}

# stop_pid PID: ends a process this test started and waits until it is gone.
stop_pid() {
    kill "$1" 2>/dev/null || true
    wait_for 20 "process $1 to end" pid_gone "$1"
    wait "$1" 2>/dev/null || true
}

# start_sway WIDTHxHEIGHT: a headless sway without XWayland. sway will not run as root: there it runs as
# nobody, in a runtime folder of its own that clients reach by full path. Sets WAYLAND_DISPLAY (a full path)
# and SWAYSOCK.
start_sway() {
    local size=$1 comp=$work/compositor
    local user=()
    chmod 711 "$work"
    mkdir -m 700 "$comp"
    if [ "$(id -u)" -eq 0 ]; then
        need_tools setpriv
        chown 65534:65534 "$comp"
        user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    printf 'xwayland disable\noutput HEADLESS-1 resolution %s position 0 0\n' "$size" >"$work/sway.conf"
    chmod 644 "$work/sway.conf"
    env -i PATH="$PATH" HOME="$comp" XDG_RUNTIME_DIR="$comp" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman "${user[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    pids+=($!)
    wait_for 30 "sway's sockets" compgen -G "$comp/sway-ipc.*.sock"
    SWAYSOCK=$(compgen -G "$comp/sway-ipc.*.sock" | head -n 1)
    WAYLAND_DISPLAY=$(compgen -G "$comp/wayland-[0-9]" | head -n 1)
    export SWAYSOCK WAYLAND_DISPLAY
    wait_for 30 "sway to answer" swaymsg -t get_version
}

# blue_pixels PICTURE: how many pixels have the blue of Ombrel's icon (give or take the blending at its edges).
blue_pixels() {
    convert "$1" -fuzz 12% -fill "#ff00ff" -opaque "#2a5db0" -fill black +opaque "#ff00ff" -fill white \
        -opaque "#ff00ff" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# bus_pid NAME: the process behind a name on the session bus.
bus_pid() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null | awk '{print $2}'
}

# ombrel_item: the bus name under which the panel's watcher lists Ombrel's item (a connection of process
# OMBREL_PID); fails while it lists none.
ombrel_item() {
    local entry name
    for entry in $(busctl --address="$DBUS_SESSION_BUS_ADDRESS" --json=short get-property \
        org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.kde.StatusNotifierWatcher \
        RegisteredStatusNotifierItems 2>/dev/null | jq -r '.data[]'); do
        # Listed as NAME, NAME/PATH or NAME@PATH.
        name=${entry%%[/@]*}
        if [ "$(bus_pid "$name")" = "$OMBREL_PID" ]; then
            echo "$name"
            return 0
        fi
    done
    return 1
}
item_listed() { ombrel_item >/dev/null; }
