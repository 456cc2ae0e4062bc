# A headless sway for end-to-end tests. Needs lib.sh.

# start_sway native|xwayland [WIDTHxHEIGHT]: starts it on one output (1024x768 unless told), with XWayland or
# without. sway will not run as root: there the compositor runs as nobody, in a runtime folder of its own
# ($comp) that the programs, the screenshots and swaymsg reach by full path. Exports WAYLAND_DISPLAY (that
# full path) and SWAYSOCK; sets compositor_user (the command that drops to nobody, or nothing) and SWAY_LOG.
# SWAY_EXTRA_CONFIG, when set, is added to the compositor's configuration.
start_sway() {
    local mode=$1 size=${2:-1024x768} xwayland=disable
    compositor_user=()
    chmod 711 "$work"
    comp=$work/compositor
    mkdir -m 700 "$comp"
    if [ "$(id -u)" -eq 0 ]; then
        command -v setpriv >/dev/null || skip "setpriv is not installed (needed to run sway unprivileged)"
        chown 65534:65534 "$comp"
        compositor_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        [ "$mode" = native ] || command -v xhost >/dev/null ||
            skip "xhost is not installed (needed to reach the X server of sway run unprivileged)"
    fi

    echo "== headless sway ($mode)"
    [ "$mode" = xwayland ] && xwayland=enable
    printf 'xwayland %s\noutput HEADLESS-1 resolution %s position 0 0\n' "$xwayland" "$size" >"$work/sway.conf"
    # More lines from the caller: a bar, say.
    [ -z "${SWAY_EXTRA_CONFIG:-}" ] || printf '%s\n' "$SWAY_EXTRA_CONFIG" >>"$work/sway.conf"
    chmod 644 "$work/sway.conf"
    SWAY_LOG=$work/sway.log
    SIDE_LOGS="${SIDE_LOGS:-} $SWAY_LOG"
    env -i PATH="$PATH" HOME="$comp" XDG_RUNTIME_DIR="$comp" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman "${compositor_user[@]}" sway -c "$work/sway.conf" >"$SWAY_LOG" 2>&1 &
    pids+=($!)
    wait_for 30 "sway's sockets" sway_ipc_socket
    WAYLAND_DISPLAY=$(compgen -G "$comp/wayland-[0-9]" | head -n 1)
    [ -S "$WAYLAND_DISPLAY" ] || fail "no Wayland socket"
    SWAYSOCK=$(sway_ipc_socket | head -n 1)
    export WAYLAND_DISPLAY SWAYSOCK
    wait_for 30 "sway to answer" swaymsg -t get_version
}
sway_ipc_socket() { compgen -G "$comp/sway-ipc.*.sock"; }
