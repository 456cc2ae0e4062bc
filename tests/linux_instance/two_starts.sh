#!/usr/bin/env bash
# Two starts of the real program with the session's runtime folder unusable (read-only, missing where it
# cannot be made, a plain file): the lock goes to a private folder of the user's instead, the second start hands over to the first
# and ends, saying so, and the first one stays.
#   two_starts.sh OMBREL_PROGRAM
PROGRAM=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"

private_session two-starts xdg-open systemctl shutdown reboot poweroff loginctl
# Neither the user's session bus nor the system's is reached (private_session points both at nothing).
export QT_QPA_PLATFORM=offscreen TMPDIR=$work/tmp
export QT_LOGGING_RULES="ombrel.tick.debug=true;ombrel.shell.debug=true"
mkdir -m 700 "$TMPDIR"
quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"

# start NAME RUNTIME: starts the program with that runtime folder, its log in $work/NAME.log. A read-only
# folder stays writable for root, so root gets it as a read-only mount of its own.
start() {
    local name=$1 runtime=$2
    if [ "$name" = read-only-1 ] || [ "$name" = read-only-2 ]; then
        if [ "$(id -u)" -eq 0 ]; then
            XDG_RUNTIME_DIR=$runtime unshare -m sh -c \
                'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
                sh "$runtime" "$PROGRAM" >"$work/$name.log" 2>&1 &
        else
            chmod 500 "$runtime"
            XDG_RUNTIME_DIR=$runtime "$PROGRAM" >"$work/$name.log" 2>&1 &
        fi
    else
        XDG_RUNTIME_DIR=$runtime "$PROGRAM" >"$work/$name.log" 2>&1 &
    fi
    started=$!
    pids+=($started)
}

read_only_possible() {
    [ "$(id -u)" -ne 0 ] && return 0
    local probe=$work/probe
    mkdir "$probe"
    unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && ! touch "$1/x" 2>/dev/null' \
        sh "$probe" 2>/dev/null
}

cases="missing plain-file"
if read_only_possible; then
    cases="read-only $cases"
else
    echo "SKIP read-only: unshare or mount may not make a read-only folder here (root needs both)"
fi

lock="$TMPDIR/ombrel-$(id -u)/ombrel.lock"
for case in $cases; do
    echo "== runtime folder: $case"
    runtime=$work/run-$case
    case $case in
    # Where it cannot be made either, as /run/user/UID for the user: under a plain file.
    missing) : >"$runtime" && runtime=$runtime/run ;;
    read-only) mkdir -m 700 "$runtime" ;;
    plain-file) : >"$runtime" ;;
    esac
    rm -f "$lock"

    start "$case-1" "$runtime"
    first=$started
    export LOG=$work/$case-1.log
    wait_for 30 "the first start to tick" log_has "tick 1"
    start "$case-2" "$runtime"
    second=$started
    wait_for 30 "the second start to hand over and end" pid_gone "$second"
    wait "$second" || fail "the second start ended with status $?"
    grep -qxF "Ombrel is already running; its options window was opened" "$work/$case-2.log" ||
        fail "the second start did not say why it ended: $(cat "$work/$case-2.log")"
    pid_alive "$first" || fail "the first start did not stay"
    wait_for 10 "the first start to be asked to show itself" log_has "second start"
    [ -e "$lock" ] || fail "no lock in the private folder"
    [ "$(stat -c %a "$(dirname "$lock")")" = 700 ] || fail "the private folder is open to others"

    kill -TERM "$first"
    wait_for 20 "the first start to end" pid_gone "$first"
    chmod -R u+w "$runtime" 2>/dev/null || true
done
echo "PASS"
