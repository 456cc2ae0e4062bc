#!/usr/bin/env bash
# usage: run.sh <ombrel> <notification_server> cancel|exit
#   cancel: the person chooses Cancel on the warning's notice; the alarm is off and nothing happens.
#   exit:   the program ends while the notice is shown; it takes the notice with it.
# The session bus here is a private one. The alarm's action is "Open Application" with a stub that
# records its start, and the system bus points at nothing: whatever goes wrong, nothing shuts down.
program=$1
server=$2
mode=$3

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=serve_notices.sh
source "$here/serve_notices.sh"

private_session notice opened systemctl
session_bus
export QT_QPA_PLATFORM=offscreen
SIDE_LOGS=$work/notices.log

# An alarm 68 seconds ahead, armed in the profile: the warning comes 8 seconds after the start.
alarm_at=$(($(date +%s) + 68))
alarm_text=$(date -d "@$alarm_at" +%-H:%-M:%-S)
profile=$XDG_DATA_HOME/ombrel/OBv10.ini
quiet_profile Option=2 "TimerTime=$alarm_text" "ApplicatonPath=$work/bin/opened" 'Enable&Disable=1' >"$profile"

watch=()
[ "$mode" = exit ] && watch=(--watch-only)
serve_notices "$server" "$work/notices.log" "${watch[@]}"

start_ombrel "$program"

notified() { grep -q '^notify 1 ' "$work/notices.log" 2>/dev/null; }
wait_for 30 "notice of the warning" notified
notice=$(grep '^notify 1 ' "$work/notices.log")
expected="notify 1 app=Ombrel summary=One minute before opening application body=\"$work/bin/opened\""
[[ "$notice" == "$expected opens at "* ]] || fail "unexpected notice: $notice"
[[ "$notice" == *" actions=cancel,Cancel urgency=2 timeout=0" ]] || fail "no lasting Cancel: $notice"

if [ "$mode" = exit ]; then
    kill -TERM "$ombrel"
    closed() { grep -q '^close 1$' "$work/notices.log"; }
    wait_for 30 "withdrawal of the notice" closed
    wait_for 30 "end of the program" pid_gone "$ombrel"
    echo "notice shown, and withdrawn when the program ended"
    exit 0
fi

# The server chooses Cancel; the program stores the alarm as off.
stored_off() { grep -q '^Enable&Disable=0' "$profile"; }
wait_for 30 "alarm stored as off" stored_off

# Past the alarm's second nothing has been opened, and the program still runs.
passed() { [ "$(date +%s)" -ge $((alarm_at + 3)) ]; }
wait_for 90 "alarm time" passed
pid_alive "$ombrel" || fail "the program ended"
grep -q '^opened' "$work/stub-calls" 2>/dev/null && fail "the application was opened after Cancel"
grep -q '^systemctl' "$work/stub-calls" 2>/dev/null && fail "systemctl was run"
[ "$(grep -c '^notify' "$work/notices.log")" -eq 1 ] || fail "more than one notice"
echo "notice shown, cancelled, alarm stored as off, nothing opened at $alarm_text"
