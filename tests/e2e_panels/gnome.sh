# GNOME Shell 43 on a private session, with its AppIndicator extension and a test extension that opens
# org.gnome.Shell.Eval, so that a test can read what the shell built. Sourced after session.sh, inside a
# panel_session with a private_system_bus:
#   source tests/e2e_panels/session.sh; source tests/e2e_panels/gnome.sh
#   panel_session NAME; private_system_bus; gnome_start wayland
#   gnome_start wayland|xwayland|x11   starts the shell: headless Wayland without or with XWayland, or an
#                                      X11 session inside Xvfb; sets GNOME_PID, and WAYLAND_DISPLAY or
#                                      DISPLAY (with XAUTHORITY) for the programs the test starts
#   gnome_eval JAVASCRIPT              prints what the script evaluates to in the shell
#   gnome_screenshot FILE              saves the whole screen as the shell draws it (PNG)
#   gnome_appindicator on|off          switches the AppIndicator extension on or off, as a user would
#   gnome_indicators                   prints the AppIndicator extension's icons in the top bar as JSON:
#                                      [{"id", "kind" ("item" or "embedded"), "visible", "title", "menu"}],
#                                      the menu one line an entry: depth|label|enabled|disabled[|submenu]
#   gnome_stop / gnome_restart         ends the shell / ends it and starts it again in the same mode
# A test that uses it needs: gnome-shell, the appindicator extension, gsettings, busctl, jq; xwayland also
# unshare (when /tmp/.X11-unix is not open to all), x11 also Xvfb.

GNOME_APPINDICATOR=ubuntu-appindicators@ubuntu.com
GNOME_EVAL_EXTENSION=ombrel-test-eval@ombrel.invalid
GNOME_SIZE=1280x800

# gnome_tools_missing MODE: names a tool the mode needs that is not here; nothing when all are.
gnome_tools_missing() {
    local tool
    for tool in gnome-shell gsettings busctl jq; do
        command -v "$tool" >/dev/null || { echo "$tool"; return; }
    done
    [ -d "/usr/share/gnome-shell/extensions/$GNOME_APPINDICATOR" ] ||
        { echo "gnome-shell-extension-appindicator"; return; }
    case $1 in
    xwayland) command -v Xwayland >/dev/null || echo Xwayland ;;
    x11) command -v Xvfb >/dev/null || echo Xvfb ;;
    esac
}

# The private home's settings: both extensions on, as a user would switch them on.
gnome_prepare() {
    local extensions=$XDG_DATA_HOME/gnome-shell/extensions
    mkdir -p "$extensions"
    cp -r "$PANELS_LIB_DIR/eval-extension" "$extensions/$GNOME_EVAL_EXTENSION"
    gsettings set org.gnome.shell disable-user-extensions false
    gsettings set org.gnome.shell enabled-extensions "['$GNOME_APPINDICATOR', '$GNOME_EVAL_EXTENSION']"
    # No welcome tour or other first-login dialogs on top of the bar.
    gsettings set org.gnome.shell welcome-dialog-last-shown-version '999' 2>/dev/null || true
    [ "$(gsettings get org.gnome.shell enabled-extensions)" = "['$GNOME_APPINDICATOR', '$GNOME_EVAL_EXTENSION']" ] ||
        fail "the private home's settings did not keep the extensions"
    GNOME_PREPARED=1
}

gnome_eval() {
    local reply
    reply=$(busctl --address="$DBUS_SESSION_BUS_ADDRESS" --json=short call org.gnome.Shell /org/gnome/Shell \
        org.gnome.Shell Eval s "$1" 2>/dev/null) || return 1
    jq -er 'select(.data[0] == true) | .data[1]' <<<"$reply"
}

gnome_screenshot() {
    rm -f "$1"
    busctl --address="$DBUS_SESSION_BUS_ADDRESS" call org.gnome.Shell.Screenshot /org/gnome/Shell/Screenshot \
        org.gnome.Shell.Screenshot Screenshot bbs false false "$1" >/dev/null && test -s "$1"
}

gnome_appindicator() {
    local call=enableExtension
    [ "$1" = off ] && call=disableExtension
    gnome_eval "imports.ui.main.extensionManager.$call('$GNOME_APPINDICATOR')" >/dev/null
}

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

# The shell answers Eval once it is up and the test extension is on.
gnome_ready() { [ "$(gnome_eval '1 + 1')" = 2 ]; }

gnome_start() {
    GNOME_MODE=$1
    [ -n "${GNOME_PREPARED:-}" ] || gnome_prepare
    # A shell that ended early leaves this behind, and the next one would start without extensions.
    rm -f "$XDG_RUNTIME_DIR/gnome-shell-disable-extensions"
    local shell=(gnome-shell --headless --wayland --virtual-monitor "$GNOME_SIZE")
    case $GNOME_MODE in
    wayland) shell+=(--no-x11) ;;
    xwayland)
        # Mutter will only put XWayland's socket into a /tmp/.X11-unix that everyone may write to. Where the
        # machine's is not, the shell gets one of its own; clients reach XWayland's abstract socket anyway.
        if [ "$(stat -c %a /tmp/.X11-unix 2>/dev/null || echo 1777)" != 1777 ]; then
            command -v unshare >/dev/null || skip "unshare is not installed (needed for a private /tmp/.X11-unix)"
            mkdir -p -m 1777 "$work/x11-unix"
            chmod 1777 "$work/x11-unix"
            shell=(unshare --mount sh -c 'mount --bind "$0" /tmp/.X11-unix && exec "$@"' "$work/x11-unix" "${shell[@]}")
        fi
        ;;
    x11)
        [ -n "${DISPLAY:-}" ] || start_xvfb "$GNOME_SIZE" +extension GLX
        shell=(gnome-shell --x11 --replace)
        ;;
    *) fail "gnome_start: no mode $GNOME_MODE" ;;
    esac
    GNOME_LOG=$work/gnome-shell.log
    XDG_SESSION_TYPE=$([ "$GNOME_MODE" = x11 ] && echo x11 || echo wayland) XDG_CURRENT_DESKTOP=GNOME \
        "${shell[@]}" >>"$GNOME_LOG" 2>&1 &
    GNOME_PID=$!
    pids+=($GNOME_PID)
    wait_for 120 "GNOME Shell to answer" gnome_ready
    wait_for 30 "the overview to close" gnome_settled
    case $GNOME_MODE in
    wayland | xwayland)
        WAYLAND_DISPLAY=$(gnome_eval 'imports.gi.GLib.getenv("WAYLAND_DISPLAY")' | tr -d '"')
        export WAYLAND_DISPLAY
        ;;
    esac
    if [ "$GNOME_MODE" = xwayland ]; then
        DISPLAY=$(gnome_eval 'imports.gi.GLib.getenv("DISPLAY")' | tr -d '"')
        XAUTHORITY=$(gnome_eval 'imports.gi.GLib.getenv("XAUTHORITY")' | tr -d '"')
        export DISPLAY XAUTHORITY
    fi
}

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
    gnome_start "$GNOME_MODE"
}
