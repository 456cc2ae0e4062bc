#!/usr/bin/env bash
# Starts the real program where the display it would use cannot be opened: a Wayland session whose Qt
# has no Wayland plugin, and an X display that is not there. It must not end; it runs offscreen, writes
# its first profile and ends cleanly on SIGTERM. With no display at all, the terminal shows one line.
#   starts_without_its_display.sh OMBREL_PROGRAM QT_PLATFORM_PLUGIN_DIR
set -u
program=$1
plugins=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
[ -e "$plugins/libqoffscreen.so" ] || { echo "no offscreen plugin in $plugins"; exit 1; }
# Qt as it is without the qt6-wayland package: every platform plugin but the Wayland ones.
mkdir -p "$work/platforms"
for plugin in "$plugins"/*.so; do
    case "$(basename "$plugin")" in libqwayland*) ;; *) ln -s "$plugin" "$work/platforms/" ;; esac
done

status=0
start() { # NAME ENVIRONMENT...
    local name=$1
    shift
    local home=$work/$name
    mkdir -p "$home/run" && chmod 700 "$home/run"
    env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_RUNTIME_DIR="$home/run" "$@" "$program" >"$home/output.txt" 2>&1 &
    pid=$!
    local profile=$home/.local/share/ombrel/OBv10.ini
    for _ in $(seq 1 200); do
        [ -s "$profile" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "FAIL ($name): the program ended with status $?:"
        cat "$home/output.txt"
        status=1
    elif [ ! -s "$profile" ]; then
        echo "FAIL ($name): no profile written within 20 s"
        status=1
    else
        kill -TERM "$pid"
        wait "$pid"
        local code=$?
        if [ $code -ne 0 ]; then
            echo "FAIL ($name): SIGTERM ended it with status $code"
            status=1
        else
            echo "ok ($name): ran offscreen and ended cleanly"
        fi
    fi
    pid=
}
start wayland-without-plugin WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM_PLUGIN_PATH="$work/platforms"
start asked-for-wayland-without-plugin WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland \
    QT_QPA_PLATFORM_PLUGIN_PATH="$work/platforms"
start x-display-gone DISPLAY=:97 XAUTHORITY="$work/none"
start no-display
said=$(cat "$work/no-display/output.txt")
if [ "$said" != "ombrel: no display found, running without a screen (offscreen)" ]; then
    echo "FAIL (no-display): the terminal shows more than the missing display:"
    echo "$said"
    status=1
fi
exit $status
