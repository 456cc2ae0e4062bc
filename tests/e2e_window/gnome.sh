# A headless GNOME Shell for end-to-end tests: private system and session buses (no service is started on
# demand), GSettings in a key file of the private home, and a test-only extension that puts the shell in
# unsafe mode, which opens its Eval method and its screenshots to the test. Needs lib.sh's private_session.

# A private /tmp/.X11-unix for XWayland, which refuses one that is not world-writable: the script runs again
# in a mount namespace of its own. Call first, with the script's arguments.
#   own_x11_socket_folder "$0" "$@"
own_x11_socket_folder() {
    local mode
    mode=$(stat -c %a /tmp/.X11-unix 2>/dev/null || echo 1777)
    [ "$mode" = 1777 ] || [ -n "${OMBREL_OWN_X11_FOLDER:-}" ] || {
        command -v unshare >/dev/null || skip "unshare is not installed (needed for a private /tmp/.X11-unix)"
        unshare -m true 2>/dev/null ||
            skip "/tmp/.X11-unix is not world-writable and no private mount namespace can be made for XWayland"
        OMBREL_OWN_X11_FOLDER=1 exec unshare -m --propagation private bash -c \
            'mount -t tmpfs -o mode=1777 ombrel-x11 /tmp/.X11-unix && exec "$@"' bash "$@"
    }
}

# shell_eval JS: runs JS in the shell and prints its value (a string without quotes), or fails.
shell_eval() {
    local answer
    answer=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1" 2>&1) || return 1
    case $answer in
    "(true, '\""*) answer=${answer#"(true, '\""} && echo "${answer%"\"')"}" ;;
    "(true, '"*) answer=${answer#"(true, '"} && echo "${answer%"')"}" ;;
    *) echo "$answer" >&2 && return 1 ;;
    esac
}

# shell_screenshot FILE: the whole screen as the shell draws it.
shell_screenshot() {
    rm -f "$1"
    gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
        --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null && [ -s "$1" ]
}

# start_gnome x11|no-x11 MONITOR...: starts the shell with these virtual monitors (WIDTHxHEIGHT) and
# exports DBUS_SESSION_BUS_ADDRESS, WAYLAND_DISPLAY and, with XWayland, DISPLAY and XAUTHORITY.
start_gnome() {
    local xwayland=$1 monitor
    shift
    local options=(--headless --wayland)
    [ "$xwayland" = no-x11 ] && options+=(--no-x11)
    for monitor in "$@"; do options+=(--virtual-monitor "$monitor"); done

    # Buses that start no service on demand: nothing runs that the test did not start itself.
    local kind
    for kind in system session; do
        cat >"$work/$kind-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$kind</type>
  <listen>unix:path=$work/$kind-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
        dbus-daemon --config-file="$work/$kind-bus.conf" --nofork >/dev/null 2>&1 &
        pids+=($!)
    done
    wait_for 10 "the private buses" test -S "$work/system-bus" -a -S "$work/session-bus"
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/system-bus
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/session-bus

    local extension=$XDG_DATA_HOME/gnome-shell/extensions/ombrel-test@ombrel.invalid
    mkdir -p "$extension" "$XDG_CONFIG_HOME/glib-2.0/settings"
    cat >"$extension/metadata.json" <<'JSON'
{"uuid": "ombrel-test@ombrel.invalid", "name": "Test access", "description": "Opens Eval to a test.",
 "shell-version": ["43"]}
JSON
    cat >"$extension/extension.js" <<'JS'
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
JS
    cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'INI'
[org/gnome/shell]
enabled-extensions=['ombrel-test@ombrel.invalid']
welcome-dialog-last-shown-version='999'
[org/gnome/desktop/interface]
enable-animations=false
INI
    export GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1
    # A shell that was killed early leaves this behind, and would start without extensions.
    rm -f "$XDG_RUNTIME_DIR/gnome-shell-disable-extensions"

    SHELL_LOG=$work/gnome-shell.log
    SIDE_LOGS="${SIDE_LOGS:-} $SHELL_LOG"
    gnome-shell "${options[@]}" >"$SHELL_LOG" 2>&1 &
    pids+=($!)
    shell_pid=$!
    wait_for 60 "GNOME Shell in unsafe mode" shell_unsafe
    # It starts in the overview, which a session leaves for the desktop.
    wait_for 30 "the overview to close" shell_leave_overview
    export WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/wayland-0
    unset DISPLAY
    if [ "$xwayland" = x11 ]; then
        export DISPLAY
        DISPLAY=$(shell_eval 'GLib.getenv("DISPLAY")')
        [ -n "$DISPLAY" ] || fail "the shell has no X display"
        # XWayland lets in the clients that hold the shell's key.
        export XAUTHORITY
        XAUTHORITY=$(shell_eval 'GLib.getenv("XAUTHORITY")')
    fi
}
shell_unsafe() { [ "$(shell_eval 'String(global.context.unsafe_mode)')" = true ]; }
shell_leave_overview() {
    [ "$(shell_eval 'if (Main.overview.visible) Main.overview.hide(); String(Main.overview.visible || Main.layoutManager._startingUp)')" = false ]
}

# The shell's windows of a class: one line each, "x y width height title".
shell_windows() {
    shell_eval "global.get_window_actors().map(a => a.meta_window)
        .filter(w => w.get_wm_class() === '$1' && w.showing_on_its_workspace())
        .map(w => { const r = w.get_buffer_rect(); return [r.x, r.y, r.width, r.height, w.get_title()].join(' '); })
        .join('\\\\n')" | sed 's/\\n/\n/g'
}

# What a click at x y would reach: the class of the window there, or "shell" for the shell's own parts.
shell_target_at() {
    shell_eval "const {Clutter, Meta} = imports.gi;
        let a = global.stage.get_actor_at_pos(Clutter.PickMode.REACTIVE, $1, $2);
        while (a && !(a instanceof Meta.WindowActor)) a = a.get_parent();
        a ? String(a.meta_window.get_wm_class()) : 'shell'"
}

# The free part of the primary monitor: "x y width height".
shell_work_area() {
    shell_eval 'const r = Main.layoutManager.getWorkAreaForMonitor(Main.layoutManager.primaryIndex);
        [r.x, r.y, r.width, r.height].join(" ")'
}

# shell_drag X0 Y0 X1 Y1: a drag with the left button, by a pointer of the shell's own.
shell_drag() {
    shell_pointer "p.notify_absolute_motion(t, $1, $2)"
    shell_pointer "p.notify_button(t, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED)"
    local step
    for step in 1 2 3 4 5 6 7 8; do
        shell_pointer "p.notify_absolute_motion(t, $(($1 + ($3 - $1) * step / 8)), $(($2 + ($4 - $2) * step / 8)))"
    done
    shell_pointer "p.notify_button(t, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED)"
}
# shell_click BUTTON X Y: a click there (1 the left button, 3 the right).
shell_click() {
    shell_pointer "p.notify_absolute_motion(t, $2, $3)"
    shell_pointer "p.notify_button(t, $1, Clutter.ButtonState.PRESSED)"
    shell_pointer "p.notify_button(t, $1, Clutter.ButtonState.RELEASED)"
}
# shell_pointer JS: runs JS with p the shell's own virtual pointer, made once, and t the time.
shell_pointer() {
    shell_eval "const {Clutter, GLib} = imports.gi; globalThis.ombrelPointer ??= Clutter.get_default_backend()
        .get_default_seat().create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        const p = globalThis.ombrelPointer; const t = GLib.get_monotonic_time(); $1; 'ok'" >/dev/null
}
