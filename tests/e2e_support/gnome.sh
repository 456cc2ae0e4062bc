# GNOME Shell 43 for end-to-end tests, on the private session and buses the test set up: GSettings in a key
# file of the private home, animations off, and a test-only extension that puts the shell in unsafe mode,
# which opens its Eval method and its screenshots to the test. Needs lib.sh.
#   gnome_start wayland|xwayland|x11 [MONITOR...]
#       starts the shell headless, natively without or with XWayland, on virtual monitors WIDTHxHEIGHT
#       (1280x800 unless told), or as an X11 session in Xvfb (one monitor); the extensions listed in
#       gnome_extensions (uuids of installed ones) are on as well. Sets GNOME_PID and exports WAYLAND_DISPLAY,
#       or DISPLAY (with XAUTHORITY through XWayland), for the programs the test starts.
#   gnome_eval JAVASCRIPT       prints what the script evaluates to: a string as it is, anything else as JSON
#   gnome_screenshot FILE       saves the whole screen as the shell draws it (PNG)
#   gnome_stop / gnome_restart  ends the shell / ends it and starts it again as before
# What it needs is named by gnome_tools_missing; through XWayland, the test calls own_x11_socket_folder first.

GNOME_EVAL_EXTENSION=ombrel-test-eval@ombrel.invalid
GNOME_APPINDICATOR=ubuntu-appindicators@ubuntu.com
gnome_extensions=()

# gnome_tools_missing MODE: names a tool the mode needs that is not here; nothing when all are.
gnome_tools_missing() {
    local tool
    for tool in gnome-shell busctl jq; do
        command -v "$tool" >/dev/null || { echo "$tool"; return; }
    done
    case $1 in
    xwayland) command -v Xwayland >/dev/null || echo Xwayland ;;
    x11) command -v Xvfb >/dev/null || echo Xvfb ;;
    esac
}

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

# The private home's settings, as a user would leave them: the extensions on, no welcome tour, no animations.
gnome_prepare() {
    local extensions=$XDG_DATA_HOME/gnome-shell/extensions enabled
    mkdir -p "$extensions" "$XDG_CONFIG_HOME/glib-2.0/settings"
    cp -r "$E2E_SUPPORT_DIR/gnome-eval-extension" "$extensions/$GNOME_EVAL_EXTENSION"
    enabled=$(printf "'%s', " "${gnome_extensions[@]}" "$GNOME_EVAL_EXTENSION")
    cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<INI
[org/gnome/shell]
disable-user-extensions=false
enabled-extensions=[${enabled%, }]
welcome-dialog-last-shown-version='999'
[org/gnome/desktop/interface]
enable-animations=false
INI
    export GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1
    GNOME_LOG=$work/gnome-shell.log
    SIDE_LOGS="${SIDE_LOGS:-} $GNOME_LOG"
    GNOME_PREPARED=1
}

gnome_start() {
    GNOME_MODE=$1
    shift
    GNOME_MONITORS=("${@:-1280x800}")
    [ -n "${GNOME_PREPARED:-}" ] || gnome_prepare
    # A shell that ended early leaves this behind, and the next one would start without extensions.
    rm -f "$XDG_RUNTIME_DIR/gnome-shell-disable-extensions"
    local shell=(gnome-shell --headless --wayland) monitor
    for monitor in "${GNOME_MONITORS[@]}"; do shell+=(--virtual-monitor "$monitor"); done
    case $GNOME_MODE in
    wayland) shell+=(--no-x11) ;;
    xwayland)
        [ "$(stat -c %a /tmp/.X11-unix 2>/dev/null || echo 1777)" = 1777 ] ||
            fail "gnome_start: XWayland needs a world-writable /tmp/.X11-unix (call own_x11_socket_folder first)"
        ;;
    x11)
        [ ${#GNOME_MONITORS[@]} -eq 1 ] || fail "gnome_start: one monitor only on X11"
        [ -n "${DISPLAY:-}" ] || start_xvfb "${GNOME_MONITORS[0]}" +extension GLX
        shell=(gnome-shell --x11 --replace)
        ;;
    *) fail "gnome_start: no mode $GNOME_MODE" ;;
    esac
    [ "$GNOME_MODE" = x11 ] || unset DISPLAY XAUTHORITY
    XDG_SESSION_TYPE=$([ "$GNOME_MODE" = x11 ] && echo x11 || echo wayland) XDG_CURRENT_DESKTOP=GNOME \
        "${shell[@]}" >>"$GNOME_LOG" 2>&1 &
    GNOME_PID=$!
    pids+=($GNOME_PID)
    wait_for 120 "GNOME Shell to answer" gnome_ready
    wait_for 30 "the overview to close" gnome_settled
    [ "$GNOME_MODE" = x11 ] && return
    WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/$(gnome_eval 'imports.gi.GLib.getenv("WAYLAND_DISPLAY")')
    export WAYLAND_DISPLAY
    if [ "$GNOME_MODE" = xwayland ]; then
        DISPLAY=$(gnome_eval 'imports.gi.GLib.getenv("DISPLAY")')
        [ -n "$DISPLAY" ] || fail "the shell has no X display"
        # XWayland lets in the clients that hold the shell's key.
        XAUTHORITY=$(gnome_eval 'imports.gi.GLib.getenv("XAUTHORITY")')
        export DISPLAY XAUTHORITY
    fi
}

# The shell answers Eval once it is up and the test extension is on.
gnome_ready() { [ "$(gnome_eval '1 + 1')" = 2 ]; }

# The desktop as after a login, without the overview or the notice that the test extension caused; the
# shell ignores both requests until its start-up is over.
gnome_settled() {
    [ "$(gnome_eval 'const Main = imports.ui.main;
        if (!Main.layoutManager._startingUp) {
            Main.overview.hide();
            Main.messageTray.getSources().forEach(source => source.destroy());
        }
        !Main.layoutManager._startingUp && !Main.overview.visible && !Main.overview.animationInProgress
            && Main.messageTray.getSources().length == 0')" = true ]
}

gnome_stop() {
    [ -n "${GNOME_PID:-}" ] || return 0
    # Interrupted, the shell ends as a session would end it; a terminated one crashes on its way out.
    kill -INT "$GNOME_PID" 2>/dev/null || true
    stop_pid "$GNOME_PID"
    GNOME_PID=
}

gnome_restart() {
    gnome_stop
    gnome_start "$GNOME_MODE" "${GNOME_MONITORS[@]}"
}

# The shell answers with the value as JSON; an error it met goes to stderr.
gnome_eval() {
    local reply
    reply=$(busctl --address="$DBUS_SESSION_BUS_ADDRESS" --json=short call org.gnome.Shell /org/gnome/Shell \
        org.gnome.Shell Eval s "$1" 2>/dev/null) || return 1
    jq -er '.data[1] as $value | if .data[0] then (try ($value | fromjson) catch $value)
        | if type == "string" then . else tojson end else $value | stderr | empty end' <<<"$reply"
}

gnome_screenshot() {
    rm -f "$1"
    busctl --address="$DBUS_SESSION_BUS_ADDRESS" call org.gnome.Shell.Screenshot /org/gnome/Shell/Screenshot \
        org.gnome.Shell.Screenshot Screenshot bbs false false "$1" >/dev/null && test -s "$1"
}

# gnome_windows CLASS: the shell's windows of a class, one line each, "x y width height title".
gnome_windows() {
    gnome_eval "global.get_window_actors().map(a => a.meta_window)
        .filter(w => w.get_wm_class() === '$1' && w.showing_on_its_workspace())
        .map(w => { const r = w.get_buffer_rect(); return [r.x, r.y, r.width, r.height, w.get_title()].join(' '); })
        .join('\\n')"
}

# gnome_target_at X Y: what a click there would reach, the class of the window there or "shell" for the
# shell's own parts.
gnome_target_at() {
    gnome_eval "const {Clutter, Meta} = imports.gi;
        let a = global.stage.get_actor_at_pos(Clutter.PickMode.REACTIVE, $1, $2);
        while (a && !(a instanceof Meta.WindowActor)) a = a.get_parent();
        a ? String(a.meta_window.get_wm_class()) : 'shell'"
}

# gnome_work_area [MONITOR]: the free part of a monitor (the primary one unless told), "x y width height".
gnome_work_area() {
    gnome_eval "const Main = imports.ui.main;
        const r = Main.layoutManager.getWorkAreaForMonitor(${1:-Main.layoutManager.primaryIndex});
        [r.x, r.y, r.width, r.height].join(' ')"
}

# gnome_drag X0 Y0 X1 Y1: a drag with the left button, by a pointer of the shell's own.
gnome_drag() {
    gnome_pointer "p.notify_absolute_motion(t, $1, $2)"
    gnome_pointer "p.notify_button(t, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED)"
    local step
    for step in 1 2 3 4 5 6 7 8; do
        gnome_pointer "p.notify_absolute_motion(t, $(($1 + ($3 - $1) * step / 8)), $(($2 + ($4 - $2) * step / 8)))"
    done
    gnome_pointer "p.notify_button(t, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED)"
}
# gnome_click BUTTON X Y: a click there (1 the left button, 3 the right).
gnome_click() {
    gnome_pointer "p.notify_absolute_motion(t, $2, $3)"
    gnome_pointer "p.notify_button(t, $1, Clutter.ButtonState.PRESSED)"
    gnome_pointer "p.notify_button(t, $1, Clutter.ButtonState.RELEASED)"
}
# gnome_pointer JAVASCRIPT: runs it with p the shell's own virtual pointer, made once, and t the time.
gnome_pointer() {
    gnome_eval "const {Clutter, GLib} = imports.gi; globalThis.ombrelPointer ??= Clutter.get_default_backend()
        .get_default_seat().create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        const p = globalThis.ombrelPointer; const t = GLib.get_monotonic_time(); $1; 'ok'" >/dev/null
}

# gnome_appindicator on|off: switches the AppIndicator extension on or off, as a user would.
gnome_appindicator() {
    local call=enableExtension
    [ "$1" = off ] && call=disableExtension
    gnome_eval "imports.ui.main.extensionManager.$call('$GNOME_APPINDICATOR')" >/dev/null
}

# gnome_indicators: the AppIndicator extension's icons in the top bar as JSON, [{"id", "kind" ("item" or
# "embedded"), "visible", "title", "menu"}], the menu one line an entry: depth|label|enabled|disabled[|submenu].
gnome_indicators() {
    gnome_eval '
        const Main = imports.ui.main;
        const PopupMenu = imports.ui.popupMenu;
        const walk = (menu, depth) => menu._getMenuItems().flatMap(item => {
            if (item instanceof PopupMenu.PopupSeparatorMenuItem)
                return [`${depth}|-`];
            const sub = item instanceof PopupMenu.PopupSubMenuMenuItem;
            const line = [depth, item.label.text, item.sensitive ? "enabled" : "disabled"];
            return [line.concat(sub ? ["submenu"] : []).join("|")].concat(sub ? walk(item.menu, depth + 1) : []);
        });
        JSON.stringify(Object.entries(Main.panel.statusArea)
            .filter(([id, icon]) => id.startsWith("appindicator-") && icon)
            .map(([id, icon]) => ({
                id,
                kind: icon._indicator ? "item" : "embedded",
                visible: icon.visible,
                title: icon._indicator ? icon._indicator.title : "",
                menu: icon.menu ? walk(icon.menu, 0) : [],
            })));' | jq -r .
}
