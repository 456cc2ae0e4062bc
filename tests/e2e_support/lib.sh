# Helpers for the end-to-end tests: a private session, X servers and desktops, the program, and what it shows
# under X11. Every wait polls a condition until a deadline; none sleeps blindly.
E2E_SUPPORT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# A script that sources this stops at the first command that fails, and says which.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND returned $?" >&2' ERR

# Shows the end of the program's log, LOG, without the ticks, and of the other logs named in SIDE_LOGS (a
# compositor's, say), then what the test's fail_details function, if it has one, adds. Inside a probe that
# wait_for runs, whose output it drops, the test's own error output is fd 3.
fail() {
    local to=2
    [ -z "${E2E_IN_PROBE:-}" ] || to=3
    {
        echo "FAIL: $*"
        [ -n "${LOG:-}" ] && [ -f "$LOG" ] && { echo "--- ombrel log ---"; grep -v "ombrel.tick" "$LOG" | tail -n 40; }
        local side
        for side in ${SIDE_LOGS:-}; do
            [ -f "$side" ] && { echo "--- $(basename "$side") (end) ---"; tail -n 15 "$side"; }
        done
        if declare -F fail_details >/dev/null; then fail_details || true; fi
    } >&"$to" 2>&1
    exit 1
}

# A test that cannot run here, for want of a tool it names, ends as skipped (ctest's SKIP_RETURN_CODE 77).
skip() {
    echo "SKIP: $*"
    exit 77
}

# Each step starts with no message box open: one would swallow the clicks, and one the test did not ask
# for with close_box is a failure the program reported.
step() {
    echo "== $*"
    if [ -n "${LOG:-}" ] && [ -n "${DISPLAY:-}" ]; then no_unexpected_box; fi
}

# wait_for SECONDS DESCRIPTION COMMAND...: runs COMMAND until it succeeds or the deadline passes.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until E2E_IN_PROBE=1 "$@" 3>&2 >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && fail "timed out after ${seconds}s waiting for: $what"
        sleep 0.05
    done
}

# need_tools TOOL...: skips the test, naming the first tool that is missing.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}

pid_alive() { kill -0 "$1" 2>/dev/null; }
pid_gone() { ! kill -0 "$1" 2>/dev/null; }
# running PID: the process is there and not yet a zombie.
running() { [ -r "/proc/$1/stat" ] && ! grep -q ') Z ' "/proc/$1/stat" 2>/dev/null; }

# stop_pid PID: ends a process this test started and waits until it is gone.
stop_pid() {
    kill "$1" 2>/dev/null || true
    wait_for 20 "process $1 to end" pid_gone "$1"
    wait "$1" 2>/dev/null || true
}

# descendants PID: every process below PID, deepest last.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        echo "$child"
        descendants "$child"
    done
}

# private_session NAME STUB...: a fresh work folder, removed at exit together with every process in pids and
# what they started, and a private session in it: temporary home and XDG folders, a runtime folder, the time
# in UTC, nothing of the desktop this runs in, a session and a system bus that are not there (private_bus
# makes them), and a stub first on PATH for each command named that would act on the machine (power, the
# browser), recording its calls in $work/stub-calls.
private_session() {
    local name=$1 stub
    shift
    work=$(mktemp -d "${TMPDIR:-/tmp}/ombrel-$name.XXXXXX")
    pids=()
    trap cleanup EXIT
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run XDG_CONFIG_DIRS=/etc/xdg
    mkdir -p "$HOME" "$XDG_DATA_HOME/ombrel" "$work/bin" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    for stub in "$@"; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/stub-calls"\n' "$stub" "$work" >"$work/bin/$stub"
        chmod +x "$work/bin/$stub"
    done
    export PATH=$work/bin:$PATH TZ=UTC
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM QT_LOGGING_RULES QT_ACCESSIBILITY SESSION_MANAGER
    unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION GNOME_SETUP_DISPLAY
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/no-system-bus
}

# What the buses and the programs started on demand (dconf, a shell's own services) is ended too, before the
# temporary home goes: a helper left running would fall back to the real home once its own is gone.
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

# private_bus session|system [CONFIG...]: a D-Bus bus of the session's own at $work/KIND-bus, open to all of
# it, exported as DBUS_SESSION_BUS_ADDRESS or DBUS_SYSTEM_BUS_ADDRESS. Its configuration is its own: it starts
# services on demand only from $work/KIND-services and from a <servicedir> that a CONFIG element adds, never
# from the machine's or the user's service folders.
private_bus() {
    local kind=$1 variable=DBUS_SESSION_BUS_ADDRESS
    shift
    [ "$kind" = system ] && variable=DBUS_SYSTEM_BUS_ADDRESS
    mkdir -p "$work/$kind-services"
    {
        echo '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"'
        echo ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">'
        echo "<busconfig><type>$kind</type><listen>unix:path=$work/$kind-bus</listen><auth>EXTERNAL</auth>"
        echo "<servicedir>$work/$kind-services</servicedir>"
        printf '%s\n' "$@"
        echo '<policy context="default"><allow user="*"/><allow own="*"/>'
        echo '<allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/></policy></busconfig>'
    } >"$work/$kind-bus.conf"
    dbus-daemon --config-file="$work/$kind-bus.conf" --nofork --nopidfile >"$work/$kind-bus.log" 2>&1 &
    pids+=($!)
    wait_for 30 "the private $kind bus" test -S "$work/$kind-bus"
    export "$variable=unix:path=$work/$kind-bus"
}
# session_bus: a private session bus that starts on demand, as a desktop's does, the helpers that panels and
# toolkits ask for (settings stores, the accessibility bus), taken from the machine's service folders, and
# nothing else the machine has (its notification server, say). Started after private_session, they keep to its
# folders.
DESKTOP_HELPER_SERVICES="ca.desrt.dconf org.xfce.Xfconf org.a11y.Bus"
session_bus() {
    local name folder
    mkdir -p "$work/session-services"
    for name in $DESKTOP_HELPER_SERVICES; do
        for folder in /usr/local/share/dbus-1/services /usr/share/dbus-1/services; do
            if [ -f "$folder/$name.service" ]; then
                cp "$folder/$name.service" "$work/session-services/"
                break
            fi
        done
    done
    private_bus session
}

# bus_has NAME, bus_lacks NAME: the bus says the name has an owner, or has none (asked past any stub of
# dbus-send on PATH); a bus that does not answer says neither.
name_has_owner() {
    command -p dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        "string:$1" 2>/dev/null
}
bus_has() { name_has_owner "$1" | grep -q "boolean true"; }
bus_lacks() { name_has_owner "$1" | grep -q "boolean false"; }
# bus_pid NAME: the process behind a name on the session bus.
bus_pid() {
    command -p dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null | awk '{print $2}'
}

# silent_sound_server: a PulseAudio of the session's own whose one output is the null sink "silent", so what is
# played can be recorded from silent.monitor.
silent_sound_server() {
    mkdir -m 700 "$work/pulse"
    export PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/pulse PULSE_SERVER=unix:$work/pulse/native
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
        -L "module-null-sink sink_name=silent" >"$work/pulse.log" 2>&1 &
    pids+=($!)
    wait_for 30 "the sound server" pactl info
}

# start_xvfb [WIDTHxHEIGHT] [XVFB OPTIONS...]: an X server of our own on a free display, one screen of that size
# (1024x768 unless told), stopped with the session; DISPLAY names it, SCREEN_HEIGHT is the screen's height.
start_xvfb() {
    local size=1024x768
    [[ "${1:-}" =~ ^[0-9]+x[0-9]+$ ]] && size=$1 && shift
    SCREEN_HEIGHT=${size#*x}
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    wait_for 30 "Xvfb to report its display" test -s "$work/display"
    export DISPLAY=:$(head -n 1 "$work/display")
}

# start_desktop WIDTHxHEIGHT: an Xvfb of its own at 96 dots per inch with openbox on it.
start_desktop() {
    start_xvfb "$1" -dpi 96
    wait_for 30 "the X server" xdpyinfo
    keep_starting openbox wm_up openbox
}

log_has() { grep -qF -- "$1" "$LOG"; }
log_count() { grep -cF -- "$1" "$LOG" || true; }
# log_has_after N TEXT: TEXT appears after the first N lines of the log.
# Not a pipe: grep leaving at the first match would end tail with SIGPIPE, which pipefail reads as no match.
log_has_after() { grep -qF -- "$2" <(tail -n +"$(($1 + 1))" "$LOG"); }
log_lines() { wc -l <"$LOG"; }

# x11_lacks PROBE...: the X server answers and PROBE finds nothing there. A look that could not be taken
# proves no absence.
x11_lacks() { xwininfo -root >/dev/null 2>&1 && ! "$@" >/dev/null 2>&1; }

# Ombrel's mapped windows, one a line: id width height x y override(yes/no) name.
windows() {
    local id info
    for id in $(xdotool search --onlyvisible --classname '^ombrel$' 2>/dev/null); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        echo "$info" | grep -q "Map State: IsViewable" || continue
        local w h x y o
        w=$(echo "$info" | awk '/^  Width:/ {print $2}')
        h=$(echo "$info" | awk '/^  Height:/ {print $2}')
        x=$(echo "$info" | awk '/Absolute upper-left X:/ {print $4}')
        y=$(echo "$info" | awk '/Absolute upper-left Y:/ {print $4}')
        o=$(echo "$info" | awk '/Override Redirect State:/ {print $4}')
        echo "$id $w $h $x $y $o $(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# The options window: the window with the options window's fixed size, its client area of 4635 x 3240 twips
# at 96 dots per inch.
WINDOW_SIZE=309x216
options_window() { windows | awk -v s="$WINDOW_SIZE" '$2 "x" $3 == s {print $1; found=1; exit} END {exit !found}'; }
options_visible() { options_window >/dev/null; }
options_hidden() { x11_lacks options_window; }

# The About window, found by its title (which it never shows).
about_window() { windows | awk '$7 == "About" {print $1; found=1; exit} END {exit !found}'; }
about_gone() { x11_lacks about_window; }

# The notification-area icon: a small window embedded in the panel at the bottom of the screen.
icon_info() { windows | awk -v b=$((SCREEN_HEIGHT - 60)) '$2 <= 64 && $3 <= 64 && $5 > b {print; found=1; exit} END {exit !found}'; }
icon_present() { icon_info >/dev/null; }
icon_absent() { x11_lacks icon_present; }
icon_centre() { icon_info | awk '{print int($4 + $2 / 2), int($5 + $3 / 2)}'; }

# A popup menu: an unmanaged window that is not the icon.
menu_window() { windows | awk '$6 == "yes" && $3 > 64 {print $1; found=1; exit} END {exit !found}'; }
menu_open() { menu_window >/dev/null; }
menu_closed() { x11_lacks menu_open; }

# The program's own message boxes ("Error in ..."): managed windows that are neither the options
# window nor the About window.
boxes() { windows | awk -v s="$WINDOW_SIZE" '$6 == "no" && $2 "x" $3 != s && $7 != "About" && $2 > 64 {print $1}'; }
box_shown() { [ -n "$(boxes)" ]; }
no_boxes() { x11_lacks box_shown; }

box_title() { xdotool getwindowname "$1" 2>/dev/null; }

# Fails the test at the first box open: the program showed an error nobody expected.
no_unexpected_box() {
    local id
    need_tools xdotool xwininfo
    xwininfo -root >/dev/null 2>&1 || fail "the X server does not answer: no look for message boxes"
    for id in $(boxes); do
        fail "an unexpected message box titled \"$(box_title "$id")\" (a test that expects one calls close_box)"
    done
}

# close_box TITLE: a box titled TITLE is expected now or soon. Waits for it, closes it with Escape, which
# never answers Yes, and waits until it is gone; a box of another title fails.
close_box() {
    local title=$1 id
    wait_for 30 "a message box titled \"$title\"" box_shown
    for id in $(boxes); do
        [ "$(box_title "$id")" = "$title" ] || fail "a message box titled \"$(box_title "$id")\", not \"$title\""
        xdotool windowactivate --sync "$id" key Escape
    done
    wait_for 30 "the message box to close" no_boxes
}

# shot NAME [WINDOW]: saves a screenshot of a window with its frame, or of the whole screen.
shot() {
    local name=$1 id=${2:-}
    if [ -n "$id" ]; then
        import -display "$DISPLAY" -frame -window "$id" "$SHOTS/$name.png" 2>/dev/null ||
            import -display "$DISPLAY" -window root "$SHOTS/$name.png"
    else
        import -display "$DISPLAY" -window root "$SHOTS/$name.png"
    fi
}

# keep_starting WHAT UP COMMAND...: starts COMMAND until UP succeeds, three times at most (openbox and
# tint2 now and then give up when started the moment the display is up); the last one's pid in started.
keep_starting() {
    local what=$1 up=$2 attempt deadline
    shift 2
    for attempt in 1 2 3; do
        "$@" >"$work/$what.log" 2>&1 &
        started=$!
        pids+=($started)
        deadline=$((SECONDS + 30))
        until "$up" >/dev/null 2>&1 || ! pid_alive $started || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
        "$up" >/dev/null 2>&1 && return 0
        echo "   ($what did not come up: $(tr '\n' ' ' <"$work/$what.log" | cut -c1-200))"
        kill $started 2>/dev/null || true
    done
    fail "no $what"
}
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
panel_up() { xdotool search --classname '^tint2$' >/dev/null 2>&1; }

# The icon's tip: a small unmanaged window of ours, one text line high.
tip_shown() { windows | awk '$6 == "yes" && $2 > 40 && $3 < 40 && $5 < '"$((SCREEN_HEIGHT - 40))"' {found=1} END {exit !found}'; }

# Moves onto the icon again and again until its tip shows: the tip needs the pointer to enter the icon.
hover_icon() {
    local x=$1 y=$2
    xdotool mousemove $((x - 4)) $((y - 4)) sleep 0.05 mousemove "$x" "$y"
    local deadline=$((SECONDS + 2))
    until tip_shown; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.05
    done
}

# The start sequence has run to its end once the first tick is handled; a message box met on the way fails
# the test (under X11, where boxes are looked for).
start_settled() {
    [ -z "${DISPLAY:-}" ] || no_unexpected_box
    log_has "tick 1"
}

# The icon's menu at start, every item in order with its state, as a panel reads it over D-Bus
# (depth|label|enabled|visible[|submenu]).
MENU_AT_START=$E2E_SUPPORT_DIR/../golden/icon-menu-at-start.txt

# passed [WHAT]: the end of a test that ran through: nothing it stubbed (power, the browser) was called.
passed() {
    [ ! -e "$work/stub-calls" ] || fail "something called $(cat "$work/stub-calls")"
    echo "PASS${1:+ ($1)}"
}

# default_profile [KEY=VALUE...]: the whole profile the program writes by default, each KEY given set to its
# VALUE (a profile with keys missing would be reset to the defaults). Every key is named once in the file.
default_profile() {
    awk 'BEGIN {
        for (i = 2; i < ARGC; i++) {
            key = substr(ARGV[i], 1, index(ARGV[i], "=") - 1)
            value[key] = substr(ARGV[i], length(key) + 2)
        }
        ARGC = 2
    }
    { key = substr($0, 1, index($0, "=") - 1) }
    key in value { print key "=" value[key]; seen[key] = 1; next }
    { print }
    END { for (key in value) if (!(key in seen)) { print "default_profile: no key " key > "/dev/stderr"; exit 1 } }
    ' "$E2E_SUPPORT_DIR/../golden/OBv10-defaults.ini" "$@"
}

# quiet_profile [KEY=VALUE...]: the default profile without the character shown, its greetings, the time said
# or the run-at-start entry, so that nothing is said or asked between the steps; then the values given.
quiet_profile() {
    default_profile SoundEffect=0 SpeakTime=0 ShowAssistant=0 OpenDataCD=0 RunAtStartup=0 Text=0 \
        ApplicatonPath=/bin/true "$@"
}

# greeting_profile TEXT [KEY=VALUE...]: the quiet profile with the character shown, never dragged, and TEXT said
# at start (a profile keeps 255 characters of it); then the values given.
greeting_profile() {
    local text=$1
    shift
    quiet_profile ShowAssistant=1 Text=1 "TextToSpeak=$text" "$@"
}

# start_ombrel PROGRAM: starts Ombrel with every diagnostic on, its log in $LOG; $ombrel is its process.
start_ombrel() {
    export LOG=$work/ombrel.log
    QT_LOGGING_RULES="ombrel.*.debug=true" "$1" >"$LOG" 2>&1 &
    ombrel=$!
    pids+=($ombrel)
}
# wait_started: waits until the start sequence has run to its end; a message box in its way fails the test.
wait_started() { wait_for 60 "the start sequence to finish" start_settled; }
