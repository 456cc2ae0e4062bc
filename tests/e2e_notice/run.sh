#!/usr/bin/env bash
# usage: dbus-run-session -- run.sh <ombrel> <notification_server> cancel|exit
#   cancel: the person chooses Cancel on the warning's notice; the alarm is off and nothing happens.
#   exit:   the program ends while the notice is shown; it takes the notice with it.
# The session bus here is a private one. The alarm's action is "Open Application" with a stub that
# records its start, and the system bus points at nothing: whatever goes wrong, nothing shuts down.
set -u
program=$1
server=$2
mode=$3

# shellcheck source=serve_notices.sh
source "$(dirname "$0")/serve_notices.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/ombrel-notice.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for file in notices.log ombrel.log; do
        [ -f "$work/$file" ] && { echo "--- $file ---" >&2; tail -n 30 "$work/$file" >&2; }
    done
    exit 1
}
# wait_for SECONDS WHAT COMMAND...: polls the condition until it holds or the deadline passes.
wait_for() {
    local deadline=$(($(date +%s) + $1)) what=$2
    shift 2
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "no $what within the deadline"
        sleep 0.1
    done
}

home="$work/home"
data="$home/.local/share"
stubs="$work/bin"
mkdir -p "$data/ombrel" "$home/.config" "$stubs"
mkdir -m 700 "$work/run"
for name in opened systemctl; do
    printf '#!/bin/sh\necho "$0 $*" >> "%s/%s.log"\n' "$work" "$name" >"$stubs/$name"
    chmod +x "$stubs/$name"
done

# An alarm 68 seconds ahead, armed in the profile: the warning comes 8 seconds after the start.
alarm_at=$(($(date +%s) + 68))
alarm_text=$(date -d "@$alarm_at" +%-H:%-M:%-S)
profile="$data/ombrel/OBv10.ini"
cat >"$profile" <<INI
[Assistant]
SoundEffect=0
BallonEffect=1
SpeakTime=0
ShowAssistant=0
RandomAssistants=0
Assistant=0
[Play VCD]
AutoPlayVCD=0
HideAfterPlay=1
EjectCDAfterClose=1
CloseAfterEjection=1
OpenDataCD=1
[StartUp]
RunAtStartup=0
Time=0
Data=0
Text=0
TextToSpeak=Welcome to ombrel 1.0
[Timer]
Option=2
TimerTime=$alarm_text
ApplicatonPath=$stubs/opened
Enable&Disable=1
INI

watch=()
[ "$mode" = exit ] && watch=(--watch-only)
serve_notices "$server" "$work/notices.log" "${watch[@]}"

env -i PATH="$stubs:/usr/bin:/bin" HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$work/run" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent/ombrel-test-system-bus" QT_QPA_PLATFORM=offscreen \
    "$program" >"$work/ombrel.log" 2>&1 &
ombrel=$!
pids+=("$ombrel")

notified() { grep -q '^notify 1 ' "$work/notices.log" 2>/dev/null; }
wait_for 30 "notice of the warning" notified
notice=$(grep '^notify 1 ' "$work/notices.log")
expected="notify 1 app=Ombrel summary=One minute before opening application body=\"$stubs/opened\""
[[ "$notice" == "$expected opens at "* ]] || fail "unexpected notice: $notice"
[[ "$notice" == *" actions=cancel,Cancel urgency=2 timeout=0" ]] || fail "no lasting Cancel: $notice"

if [ "$mode" = exit ]; then
    kill -TERM "$ombrel"
    closed() { grep -q '^close 1$' "$work/notices.log"; }
    wait_for 30 "withdrawal of the notice" closed
    ended() { ! kill -0 "$ombrel" 2>/dev/null; }
    wait_for 30 "end of the program" ended
    echo "notice shown, and withdrawn when the program ended"
    exit 0
fi

# The server chooses Cancel; the program stores the alarm as off.
stored_off() { grep -q '^Enable&Disable=0' "$profile"; }
wait_for 30 "alarm stored as off" stored_off

# Past the alarm's second nothing has been opened, and the program still runs.
passed() { [ "$(date +%s)" -ge $((alarm_at + 3)) ]; }
wait_for 90 "alarm time" passed
kill -0 "$ombrel" 2>/dev/null || fail "the program ended"
[ ! -e "$work/opened.log" ] || fail "the application was opened after Cancel"
[ ! -e "$work/systemctl.log" ] || fail "systemctl was run"
[ "$(grep -c '^notify' "$work/notices.log")" -eq 1 ] || fail "more than one notice"
echo "notice shown, cancelled, alarm stored as off, nothing opened at $alarm_text"
