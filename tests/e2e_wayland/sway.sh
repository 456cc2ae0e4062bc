# A headless sway for end-to-end tests. Needs lib.sh.

# start_sway native|xwayland: starts it on a 1024x768 output, with XWayland or without; sets wayland_socket
# (the full path, as WAYLAND_DISPLAY), SWAY_LOG and compositor_user, and exports SWAYSOCK.
start_sway() {
    local mode=$1 xwayland=disable
    # sway will not run as root: there the compositor runs as nobody, in a runtime folder of its own that
    # the program, the screenshots and swaymsg reach by full path.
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
    cat >"$work/sway.conf" <<CONF
xwayland $xwayland
output HEADLESS-1 resolution 1024x768 position 0 0
CONF
    chmod 644 "$work/sway.conf"
    SWAY_LOG=$work/sway.log
    SIDE_LOGS="${SIDE_LOGS:-} $SWAY_LOG"
    env -i PATH="$PATH" HOME="$comp" XDG_RUNTIME_DIR="$comp" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman "${compositor_user[@]}" sway -c "$work/sway.conf" >"$SWAY_LOG" 2>&1 &
    pids+=($!)
    wait_for 30 "sway's sockets" sway_ipc_socket
    wayland_socket=$(compgen -G "$comp/wayland-[0-9]" | head -n 1)
    [ -S "$wayland_socket" ] || fail "no Wayland socket"
    export SWAYSOCK
    SWAYSOCK=$(sway_ipc_socket)
    wait_for 30 "sway to answer" swaymsg -t get_version
}
sway_ipc_socket() { compgen -G "$comp/sway-ipc.*.sock"; }
