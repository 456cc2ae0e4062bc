#!/usr/bin/env bash
# usage: run.sh <ombrel> <notification_server> <flood_client>
# The real program on a private session bus (as generous in its limits as a desktop's), the alarm armed to
# open a stub application that records its start, and a stand-in notification server. From three seconds
# before the alarm's second, five clients call Say 4,000 times each without waiting, and one more sends a
# text of 32 MB. The warning and the alarm must each come once, and afterwards the service must answer
# Ping, a property read and a Say. The system bus points at nothing: whatever goes wrong, nothing shuts down.
program=$1
server=$2
flood=$3

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=../e2e_notice/serve_notices.sh
source "$here/../e2e_notice/serve_notices.sh"

private_session flood opened systemctl shutdown reboot poweroff loginctl
private_bus session '<limit name="max_message_size">1000000000</limit>' \
    '<limit name="max_incoming_bytes">1000000000</limit>' '<limit name="max_outgoing_bytes">1000000000</limit>' \
    '<limit name="max_replies_per_connection">50000</limit>'
export QT_QPA_PLATFORM=offscreen OMBREL_CD_DEVICE=$work/no-disc.iso

SERVICE=io.github.ombrel.Ombrel
OBJECT=/io/github/ombrel/Ombrel
INTERFACE=io.github.ombrel.Ombrel1

# The alarm 75 seconds ahead: the warning comes 15 seconds after now.
alarm_at=$(($(date +%s) + 75))
alarm_text=$(date -d "@$alarm_at" +%-H:%-M:%-S)
quiet_profile Option=2 "TimerTime=$alarm_text" "ApplicatonPath=$work/bin/opened" 'Enable&Disable=1' \
    >"$XDG_DATA_HOME/ombrel/OBv10.ini"

# The stand-in only watches: it must not choose Cancel on the warning.
serve_notices "$server" "$work/notices.log" --watch-only
start_ombrel "$program"
wait_started

notified() { grep -q '^notify 1 ' "$work/notices.log" 2>/dev/null; }
wait_for 40 "the warning's notice" notified

step "a flood and an oversized call across the alarm's second"
while [ "$(date +%s)" -lt $((alarm_at - 3)) ]; do sleep 0.2; done
clients=()
for i in 1 2 3 4 5; do
    "$flood" 4000 "flood $i" >"$work/flood-$i.out" 2>&1 &
    clients+=($!)
    pids+=($!)
done
"$flood" --size 33554432 >"$work/oversized.out" 2>&1 &
clients+=($!)
pids+=($!)
for pid in "${clients[@]}"; do
    wait "$pid" || fail "a flood client failed: $(cat "$work"/flood-*.out "$work/oversized.out")"
done
cat "$work"/flood-*.out "$work/oversized.out"

opened() { grep -q '^opened' "$work/stub-calls" 2>/dev/null; }
wait_for 30 "the alarm to open the application" opened
# Late duplicates would come within a few seconds.
sleep 3
[ "$(grep -c '^opened' "$work/stub-calls")" -eq 1 ] || fail "the application was opened more than once"
[ "$(grep -c '^notify' "$work/notices.log")" -eq 1 ] || fail "more than one warning notice"
grep -q "^done " "$work"/flood-*.out || fail "no sentence of the flood was taken"
grep -q "Error.QueueFull " "$work"/flood-*.out || fail "the flood was taken whole"
grep -q "^done" "$work/oversized.out" && fail "the oversized call was taken"
grep -qF "TextTooLong" "$work/oversized.out" && fail "the oversized call was read whole"

step "the service answers after it all"
pid_alive "$ombrel" || fail "Ombrel ended"
gdbus call --session --timeout 10 --dest $SERVICE --object-path $OBJECT --method org.freedesktop.DBus.Peer.Ping \
    >/dev/null || fail "no answer to Ping"
armed=$(gdbus call --session --timeout 10 --dest $SERVICE --object-path $OBJECT \
    --method org.freedesktop.DBus.Properties.Get $INTERFACE AlarmArmed) || fail "no answer to a property read"
case $armed in "(<true>,)" | "(<false>,)") ;; *) fail "AlarmArmed reads $armed" ;; esac
# The sentences of the flood taken still wait to be said: a Say is refused as the queue full until there is room.
said_after() {
    gdbus call --session --timeout 10 --dest $SERVICE --object-path $OBJECT --method $INTERFACE.Say "After it all" \
        >/dev/null 2>"$work/say.err" && return 0
    grep -q "Error.QueueFull" "$work/say.err" || fail "a Say after it all: $(cat "$work/say.err")"
    return 1
}
wait_for 180 "a Say after it all to be taken" said_after
echo "PASS"
