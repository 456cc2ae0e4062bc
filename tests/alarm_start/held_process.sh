#!/usr/bin/env bash
# usage: held_process.sh <ombrel> <notification_server>
# The program is stopped (SIGSTOP) for three seconds across the warning's second and again across the alarm's,
# then continued: no tick comes in either second. The warning's notice still comes, once, and the application
# opens, once. The session bus is a private one that starts nothing on demand, with a stand-in notification
# server; the system bus points at nothing, and whatever would end the session is a stub.
program=$1
server=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=../e2e_notice/serve_notices.sh
source "$here/../e2e_notice/serve_notices.sh"

private_session held opened systemctl shutdown reboot poweroff loginctl
private_bus session
export QT_QPA_PLATFORM=offscreen
SIDE_LOGS=$work/notices.log

# The warning comes 20 seconds after the start: time enough for the start on a busy machine.
alarm_at=$(($(date +%s) + 80))
warning_at=$((alarm_at - 60))
profile=$XDG_DATA_HOME/ombrel/OBv10.ini
quiet_profile Option=2 "TimerTime=$(date -d "@$alarm_at" +%-H:%-M:%-S)" "ApplicatonPath=$work/bin/opened" \
    'Enable&Disable=1' >"$profile"

serve_notices "$server" "$work/notices.log" --watch-only
start_ombrel "$program"
wait_started

now_ms() { echo $(($(date +%s%N) / 1000000)); }
reached() { [ "$(now_ms)" -ge "$1" ]; }
# hold_across SECOND: stopped from a second and a half before that second to a second and a half after it.
hold_across() {
    local second=$1
    [ "$(now_ms)" -lt $((second * 1000 - 1500)) ] || fail "too late to stop the program before $second"
    wait_for 90 "the moment to stop the program" reached $((second * 1000 - 1500))
    kill -STOP "$ombrel"
    wait_for 10 "three seconds stopped" reached $((second * 1000 + 1500))
    kill -CONT "$ombrel"
}
notices() { grep -c '^notify ' "$work/notices.log" || true; }
openings() { grep -c '^opened' "$work/stub-calls" 2>/dev/null || true; }
warned() { [ "$(notices)" -ge 1 ]; }
opened() { [ "$(openings)" -ge 1 ]; }

hold_across "$warning_at"
wait_for 30 "the warning's notice after the stop" warned
[ "$(notices)" -eq 1 ] || fail "$(notices) notices of the warning"

hold_across "$alarm_at"
wait_for 30 "the application opened after the stop" opened
# A few more ticks: nothing comes twice.
wait_for 30 "three seconds past the alarm" reached $(((alarm_at + 5) * 1000))
pid_alive "$ombrel" || fail "the program ended"
[ "$(openings)" -eq 1 ] || fail "opened $(openings) times"
[ "$(notices)" -eq 1 ] || fail "$(notices) notices of the warning"
[ "$(grep -c . "$work/stub-calls")" -eq 1 ] || fail "something else was run: $(cat "$work/stub-calls")"
grep -q '^Enable&Disable=0' "$profile" || fail "the alarm is not stored as off"
echo "stopped across the warning and the alarm: one notice, one opening"
